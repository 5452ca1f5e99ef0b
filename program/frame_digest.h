// --digest: the SHA-256 of every screen frame of a time range, one line per frame on stdout:
// the frame number, its demo time and the digest in hex. The digest covers the 640 × 480 frame
// as 8-bit R, G, B bytes row by row, the same bytes a captured PNG decodes to, so two builds (or
// two versions of one build) that agree on every line drew exactly the same pictures.
#pragma once
#include "program/offline_render.h"

#include <cstdint>
#include <string>

// SHA-256 in lowercase hex of a 640 × 480 screen frame taken as R, G, B bytes.
std::string screenFrameDigest(const uint32_t* screen);

// Renders the range and prints the digests. Returns the process exit status.
// The presentation must be built.
int runDigest(const OfflineRange& range, OfflineClock& clock);
