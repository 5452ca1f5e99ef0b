// Clipping of one face against the near plane z = nearZ, keeping the part in front of it
// (z ≤ nearZ, an unordered comparison counting as in front).
#pragma once
#include "math/vector.h"

// A triangle cut by one plane keeps at most four corners.
constexpr int MAX_CLIPPED_CORNERS = 4;

// Walks the edges (0 → 1), (1 → 2), (2 → 0) and writes the clipped polygon to `out`: the end of
// every edge that is in front, preceded by the crossing point when the edge enters from behind;
// the crossing point alone when it leaves. A face wholly in front therefore comes out as
// (corner 1, corner 2, corner 0). Returns the number of corners: 0, 3 or 4.
//
// Crossing points are measured from the corner in front, t in double; their texture
// coordinates are interpolated and truncated. Every output carries integral u and v.
int clipToNearPlane(const Vector3 corners[3], float nearZ, Vector3 out[MAX_CLIPPED_CORNERS]);
