// --capture: every screen frame of a time range as DIR/frame_000000.png, frame_000001.png ...
#pragma once
#include "program/export_size.h"
#include "program/offline_render.h"

#include <string>

// The folder exists and takes files (program/output_target.h checks it). Returns the process
// exit status (0, or 1 with a one-line message on stderr when a frame cannot be written). The
// presentation must be built.
// The frames have the layout's size (program/export_size.h); by default the screen's.
int runCapture(const std::string& directory, const OfflineRange& range, OfflineClock& clock,
               const FrameLayout& layout = layoutForSize(ExportSize{}));
