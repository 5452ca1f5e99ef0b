// Points along a straight segment or a cubic Bezier curve (paths for moving sprites).
#pragma once

struct Point2 {
    float x = 0.0f, y = 0.0f;
};

void lerpPoint(Point2& out, const Point2& a, const Point2& b, float t);
void bezierPoint(Point2& out, Point2 p0, Point2 p1, Point2 p2, Point2 p3, float t);
