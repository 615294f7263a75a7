// geometry.h - plane geometry of drawing entities: points, extents, and the arc
// that a polyline bulge stands for.  Angles in degrees, counter-clockwise
// from +x, as in DXF; lengths in drawing units.
#pragma once

namespace qrv::dxf {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};

// Axis-aligned box around everything drawn; empty until something is added.
class Extents {
public:
    void add(Point2 p);
    // The arc of the circle (centre, radius) from start through sweep
    // degrees (negative: clockwise), with the compass points it passes.
    void add_arc(Point2 centre, double radius, double start, double sweep);
    void add_circle(Point2 centre, double radius);
    void add(const Extents& other) {
        if (other.empty()) return;
        add(other.min_);
        add(other.max_);
    }

    bool empty() const { return min_.x > max_.x; }
    Point2 min() const { return min_; }
    Point2 max() const { return max_; }

private:
    Point2 min_{1.0, 1.0};
    Point2 max_{-1.0, -1.0};
};

// The arc from `from` to `to` with bulge b = tan(included angle / 4),
// positive counter-clockwise.
struct BulgeArc {
    Point2 centre;
    double radius = 0.0;
    double start = 0.0;  // angle of `from` seen from the centre
    double sweep = 0.0;  // signed included angle
};
BulgeArc bulge_arc(Point2 from, Point2 to, double bulge);

// Below this a bulge is a straight segment (an included angle of about
// 0.0002 degrees).
constexpr double kStraightBulge = 1e-9;

constexpr double kPi = 3.14159265358979323846;
inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / kPi; }

// The object coordinate system of a planar entity (lightweight polylines,
// 2-D polylines, circles, arcs, texts) seen in plan, by the arbitrary-axis
// rule of DXF.  Extrusions along the z axis are exact: +z is the identity
// and -z, which other CAD programs write for mirrored copies, mirrors x.  A
// tilted plane is projected onto the plan: points land where they are in
// the world, directions turn with the plane's x and y axes (a circle in
// such a plane is seen as an ellipse; a picture draws it round).
class PlanOcs {
public:
    explicit PlanOcs(double extrusion_z = 1.0) : mirrored_(extrusion_z < 0.0) {}
    // Extrusion (210, 220, 230) and the plane's elevation (the z of its
    // points, which a tilted plane carries across the plan).
    PlanOcs(double nx, double ny, double nz, double elevation);

    Point2 point(double x, double y) const;
    double angle(double a) const;
    // Turning directions reverse in a mirror.
    double turn(double signed_amount) const { return mirrored_ ? -signed_amount : signed_amount; }
    bool mirrored() const { return mirrored_; }

private:
    bool mirrored_;
    bool tilted_ = false;
    double ax_[3] = {1, 0, 0};
    double ay_[3] = {0, 1, 0};
    double offset_[2] = {0, 0};  // the elevation along the extrusion, in plan
};

}  // namespace qrv::dxf
