// Where live play may start: anywhere when the presentation plays silent on the wall clock,
// which has no end; before the end of the music when there is music.
#pragma once
#include <cstdint>
#include <string>

// True when play can start at startSeconds. On false, *refusal is the line to print (without
// its newline) for the program to end with status 2, as a usage error does.
bool startLiesInsideMusic(double startSeconds, bool hasMusic, uint32_t musicLengthBytes, std::string* refusal);
