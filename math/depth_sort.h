// The painter's sort: depth keys in ascending order, keys of equal depth in the order they came.
//
// Equal depths are common (whole-number keys, faces in one plane), and their order decides which
// face is drawn last, so the sort must be stable. It is the same order the C library's qsort with
// compareDepth gives on this system, whose qsort is a stable merge sort, without a call through
// a function pointer per comparison or an allocation per frame.
#pragma once
#include "math/projection.h"

// Sorts keys[0 .. count − 1]; scratch holds at least count keys. No depth may be NaN (callers
// map NaN to −infinity first); −0 and +0 are equal.
void sortDepthKeys(DepthKey* keys, int count, DepthKey* scratch);
