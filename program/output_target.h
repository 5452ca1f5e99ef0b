// The capture folder or video file of an offline run, checked before any data is loaded so
// that a typing error in a path costs no rendering.
#pragma once
#include "program/command_line.h"

#include <string>

// True when the run writes nothing or its destination can be written: the capture folder
// exists (it is created) and accepts a file; the video file's folder accepts a file and the
// file is not a folder, nor an existing file without --force. Otherwise false with the reason.
bool checkOutputTarget(const CommandLine& options, std::string* reason);
