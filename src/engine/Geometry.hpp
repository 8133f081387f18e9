#pragma once
// Small value types for the scene: points, colours, rectangles and 2D affine transforms.
// Screen space is in pixels with the origin at the top-left and y growing downwards.
#include <algorithm>
#include <cmath>

namespace grove {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const RectF&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn counter-clockwise on screen.
    static Affine rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The corners of the axis-aligned box around `local` once transformed.
    struct Extent {
        Vec2 min, max;
    };
    Extent extentOf(const RectF& local) const {
        const Vec2 pts[4] = {apply({local.x, local.y}), apply({local.x + local.w, local.y}),
                             apply({local.x, local.y + local.h}), apply({local.x + local.w, local.y + local.h})};
        Extent e{pts[0], pts[0]};
        for (const Vec2& q : pts) {
            e.min = {std::min(e.min.x, q.x), std::min(e.min.y, q.y)};
            e.max = {std::max(e.max.x, q.x), std::max(e.max.y, q.y)};
        }
        return e;
    }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    float scaleX() const { return std::sqrt(a * a + b * b); }
    float scaleY() const { return std::sqrt(c * c + d * d); }
    // Counter-clockwise degrees of the x axis.
    float rotationDegrees() const { return -std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    bool operator==(const Affine&) const = default;
};

}  // namespace grove
