// Reading back what the presentation exported, with ffmpeg's own tools.
#pragma once
#include <string>
#include <vector>

// What a command wrote on its standard output (its standard error is dropped); empty when it
// cannot start.
std::string commandOutput(const std::vector<std::string>& argv);

// ffprobe's answer to QUERY (its options, separated by spaces) about FILE, as comma-separated
// values without the trailing newline and comma.
std::string probeMedia(const std::string& file, const std::string& query);
