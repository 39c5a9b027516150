/*
 * Provides inline float arithmetic for positions, extents and mappings between coordinate spaces.
 * A Rect stores a lower-left corner and a Size and computes its far edges on demand, so its edge
 * tests expect a width and height that are not negative. AffineTransform carries points,
 * directions and rectangles into another space; products chain such mappings and the inverse leads
 * back. Apart from the compound assignments on Vec2, operations return new values and leave their
 * operands alone.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms, in points (y up).
#include <algorithm>
#include <cmath>

namespace kiln {

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float d) { return d * kPi / 180.0f; }
inline float radiansToDegrees(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, with no tolerance, so results that differ only by rounding count as
    // different.
    bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise of this vector, as (1, 0) with (0, 1) gives 1; zero
    // when the two are parallel.
    float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // The zero vector has no direction and stays zero instead of dividing by zero, so callers
    // cannot count on a length of 1.
    Vec2 normalized() const { float l = length(); return l > 0 ? *this / l : Vec2(); }
    // Angle from the +x axis, counter-clockwise, in radians.
    float angle() const { return std::atan2(y, x); }
    Vec2 rotated(float radiansCcw) const {
        float c = std::cos(radiansCcw), s = std::sin(radiansCcw);
        return {x * c - y * s, x * s + y * c};
    }
    // t is not clamped: 0 gives a, 1 gives b up to rounding, and 1.5 overshoots b by half the
    // distance.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    Size operator*(float s) const { return {width * s, height * s}; }
    bool operator==(Size o) const { return width == o.width && height == o.height; }
    bool operator!=(Size o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(Vec2 o, Size s) : origin(o), size(s) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midY() const { return origin.y + size.height * 0.5f; }
    Vec2 center() const { return {midX(), midY()}; }
    // Edges count as inside, so a touch on the border of a button still hits it.
    bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // Looks for a gap on either axis. The comparisons are strict, so rectangles that merely touch,
    // one ending at x = 10 and one starting there, do intersect.
    bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    // An empty rectangle is not ignored: joining Rect() with (10, 10, 5, 5) gives (0, 0, 15, 15),
    // because its origin is taken in.
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { AffineTransform t; t.tx = x; t.ty = y; return t; }
    static AffineTransform scaling(float sx, float sy) { AffineTransform t; t.a = sx; t.d = sy; return t; }
    // Counter-clockwise rotation by `radians` (y up).
    static AffineTransform rotation(float radians) {
        AffineTransform t;
        float cs = std::cos(radians), sn = std::sin(radians);
        t.a = cs; t.b = sn; t.c = -sn; t.d = cs;
        return t;
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a direction or distance must not change when the space is merely
    // shifted.
    Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o)(p) == this(o(p)).
    AffineTransform operator*(const AffineTransform& o) const {
        AffineTransform r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        // The offset of `o` goes through this transform's linear part before this one's own is
        // added: scaling(2, 2) * translation(3, 0) has tx = 6, the opposite order tx = 3.
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A zero determinant, as from scaling(0, 1), means the plane is flattened and cannot be
        // mapped back. The identity returned then looks like a normal result, so a caller that
        // cares must check beforehand.
        if (det == 0) return {};
        float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv; r.b = -b * inv; r.c = -c * inv; r.d = a * inv;
        // The new offset undoes the old one after the linear part is inverted. Scaling by 2 with
        // tx = 6 has det 4 and gives tx = -12 / 4 = -3, so x = 1 maps to 8 and back to 8 * 0.5 - 3
        // = 1.
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }
    Rect applyToRect(const Rect& r) const {
        // Rotation or shear can make any corner the extreme one, so all four are mapped. The
        // result is the upright box around them: a unit square turned by 45 degrees gives a box
        // about 1.41 wide and high.
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) { x0 = std::min(x0, q.x); x1 = std::max(x1, q.x); y0 = std::min(y0, q.y); y1 = std::max(y1, q.y); }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace kiln
