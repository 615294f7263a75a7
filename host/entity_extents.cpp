/*
 * Turns the DXF groups of one entity into straight segments and counter-clockwise arcs in plan,
 * then answers distance, box and window questions from those pieces alone. plan_shape picks a
 * reader by type name; the reader collects the group values, builds the pieces in the entity's own
 * coordinates and, where the extrusion asks for it, mirrors x as its last step. The queries take
 * the finished shape and need no drawing, and nothing is kept between calls. Picks, boxes and
 * crossings all ask PlanArc::covers whether an angle lies on an arc, so they share its slack.
 */
#include "host/entity_extents.h"

#include "host/entity_lists.h"
#include "host/input/case.h"
#include "dxf/geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

namespace qrv {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Angles closer than this count as equal: arcs read from files carry their
// angles in degrees with a few decimals only.
constexpr double kAngleSlack = 1e-9;
// A character of a text, on average, advances this many text heights (times
// the width factor).  Only picks and windows use the box, so a fair guess
// for the usual plan fonts is enough.
constexpr double kCharAdvance = 0.8;

// The value of the first group with the code, read as a number.
double number(const dxf::GroupList& groups, int code, double fallback = 0) {
    // The first group with the code wins, so a code that repeats, such as an LWPOLYLINE's 10, has
    // to be read by a loop of its own.
    for (const dxf::Group& g : groups)
        if (g.code == code) return dxf_number(g.value);
    // The fallback stands for a missing group only. A group that is there but holds no readable
    // number gives 0, not the fallback.
    return fallback;
}

bool has_group(const dxf::GroupList& groups, int code) {
    return std::any_of(groups.begin(), groups.end(), [code](const dxf::Group& g) { return g.code == code; });
}

// The pointer leads into the list itself and lasts only as long as that list stays unchanged; null
// means there is no such group.
const std::string* text_of(const dxf::GroupList& groups, int code) {
    for (const dxf::Group& g : groups)
        if (g.code == code) return &g.value;
    return nullptr;
}

// The y group's code is the x code plus 10, so 11 reads 11 and 21. A missing coordinate counts as
// 0.
PlanPoint point_of(const dxf::GroupList& groups, int x_code) {
    return {number(groups, x_code), number(groups, x_code + 10)};
}

// Entities drawn in a coordinate system seen from below (extrusion towards
// -z) appear mirrored in x in the plan.  Other tilted systems are rare in
// plans and are taken as plan.
bool seen_from_below(const dxf::GroupList& groups) { return number(groups, 230, 1.0) < 0; }

// Brings an angle into one turn: fmod keeps the sign, so -pi/2 stays negative and becomes 3 pi/2
// by the added turn. A tiny negative such as -1e-20 rounds to 2 pi itself, which is why covers
// accepts values at both ends of the turn.
double normal_angle(double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

void mirror_x(PlanShape& shape) {
    for (PlanSegment& s : shape.segments) {
        s.a.x = -s.a.x;
        s.b.x = -s.b.x;
    }
    for (PlanArc& arc : shape.arcs) {
        // An arc from 0 through pi/2 gets the start pi - pi/2 = pi/2 and keeps its sweep: it ran
        // from the right to the top and now runs from the top to the left.
        arc.centre.x = -arc.centre.x;
        // Mirroring reverses the sense: the arc now runs from the image of
        // its end to the image of its start.
        arc.start = normal_angle(std::numbers::pi - (arc.start + arc.sweep));
    }
}

double distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A point is kept as a segment of length zero, so the queries need no third kind of piece.
void add_point(PlanShape& shape, PlanPoint p) { shape.segments.push_back({p, p}); }

// The piece from a to b of a polyline whose vertex a carries the bulge.
void add_bulged(PlanShape& shape, PlanPoint a, PlanPoint b, double bulge) {
    // Equal end points have no chord to bend, so they give a zero-length segment whatever the
    // bulge says.
    if (std::fabs(bulge) < dxf::kStraightBulge || (a.x == b.x && a.y == b.y)) {
        shape.segments.push_back({a, b});
        return;
    }
    const dxf::BulgeArc arc = dxf::bulge_arc({a.x, a.y}, {b.x, b.y}, bulge);
    double start = dxf::radians(arc.start);
    double sweep = dxf::radians(arc.sweep);
    // A clockwise arc from a to b runs counter-clockwise from b to a.
    if (sweep < 0) {
        // The start must move before the sign of the sweep is turned: start pi/2 with sweep -pi/2
        // becomes start 0 with sweep pi/2, the same curve walked the other way.
        start += sweep;
        sweep = -sweep;
    }
    shape.arcs.push_back({{arc.centre.x, arc.centre.y}, arc.radius, normal_angle(start), sweep});
}

struct Vertex {
    PlanPoint p;
    // Bends the piece that leaves this vertex for the next one; 0 is straight.
    double bulge = 0;
};

void add_vertices(PlanShape& shape, const std::vector<Vertex>& vertices, bool closed) {
    if (vertices.size() == 1) add_point(shape, vertices.front().p);
    // Written as i + 1 < size because size - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        add_bulged(shape, vertices[i].p, vertices[i + 1].p, vertices[i].bulge);
    if (closed && vertices.size() > 2) add_bulged(shape, vertices.back().p, vertices.front().p, vertices.back().bulge);
}

// A LINE's end points are in world coordinates, so the extrusion is not looked at and nothing is
// mirrored.
PlanShape line_shape(const dxf::GroupList& groups) {
    PlanShape shape;
    shape.segments.push_back({point_of(groups, 10), point_of(groups, 11)});
    return shape;
}

PlanShape point_shape(const dxf::GroupList& groups) {
    PlanShape shape;
    add_point(shape, point_of(groups, 10));
    if (seen_from_below(groups)) mirror_x(shape);
    return shape;
}

PlanShape circle_shape(const dxf::GroupList& groups) {
    PlanShape shape;
    // A sweep of exactly one turn makes covers accept every angle, so the start only decides which
    // point first_point returns.
    shape.arcs.push_back({point_of(groups, 10), number(groups, 40), 0, kTwoPi});
    if (seen_from_below(groups)) mirror_x(shape);
    return shape;
}

PlanShape arc_shape(const dxf::GroupList& groups) {
    const double start = normal_angle(number(groups, 50) * std::numbers::pi / 180);
    const double end = normal_angle(number(groups, 51) * std::numbers::pi / 180);
    // Normalising the difference carries an arc across angle 0: from 350 to 10 degrees the
    // difference is -340, which becomes a sweep of 20.
    double sweep = normal_angle(end - start);
    // Equal angles, such as 45 and 45, leave a sweep of about 0. They mean a full circle, and
    // PlanArc wants a sweep above 0.
    if (sweep < kAngleSlack) sweep = kTwoPi;
    PlanShape shape;
    shape.arcs.push_back({point_of(groups, 10), number(groups, 40), start, sweep});
    if (seen_from_below(groups)) mirror_x(shape);
    return shape;
}

PlanShape lwpolyline_shape(const dxf::GroupList& groups) {
    std::vector<Vertex> vertices;
    // The order of the groups matters: each 10 opens a vertex, and the 20 and 42 after it belong
    // to that vertex until the next 10. Groups ahead of the first 10 have no vertex to go to and
    // are passed over. A vertex without a 42 stays straight.
    for (const dxf::Group& g : groups) {
        if (g.code == 10) vertices.push_back({{dxf_number(g.value), 0}, 0});
        else if (vertices.empty()) continue;
        else if (g.code == 20) vertices.back().p.y = dxf_number(g.value);
        else if (g.code == 42) vertices.back().bulge = dxf_number(g.value);
    }
    PlanShape shape;
    add_vertices(shape, vertices, (static_cast<long>(number(groups, 70)) & 1) != 0);
    if (seen_from_below(groups)) mirror_x(shape);
    return shape;
}

PlanShape polyline_shape(const dxf::Drawing& drawing, dxf::RecordId id, const dxf::GroupList& header) {
    const long flags = static_cast<long>(number(header, 70));
    const bool polyface = (flags & 64) != 0;
    std::vector<Vertex> vertices;
    // The vertices are entities of their own behind the header. The walk ends at the first entity
    // of another type, or at the end of the drawing.
    for (auto v = drawing.next_entity(id); v && same_name(drawing.type(*v), "VERTEX"); v = drawing.next_entity(*v)) {
        const dxf::GroupList groups = drawing.groups(*v);
        // In a polyface mesh a vertex flagged 192 (128 + 64) has a position and is kept, while 128
        // without 64 marks a face record and is dropped.
        const long vflags = static_cast<long>(number(groups, 70));
        // Frame control points of a spline-fit polyline are not drawn; the
        // face records of a polyface mesh carry no position.
        if ((vflags & 16) != 0 || (polyface && (vflags & 128) != 0 && (vflags & 64) == 0)) continue;
        vertices.push_back({point_of(groups, 10), number(groups, 42)});
    }
    PlanShape shape;
    add_vertices(shape, vertices, (flags & 1) != 0);
    // 3-D polylines and meshes are in world coordinates; 2-D ones in their own.
    if ((flags & (8 | 16 | 64)) == 0 && seen_from_below(header)) mirror_x(shape);
    return shape;
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
        // "90%%d" counts as 3: two digits and one symbol. A "%%" with nothing behind it is no
        // control code and counts as two characters.
        if (text.compare(i, 2, "%%") == 0 && i + 2 < text.size()) {
            // A control code such as %%d (one symbol) or %%123.
            i += 2;
            // Stops on the last digit, not past it, because the outer loop steps once more. For
            // "%%123" i goes from 2 to 4 and the whole code counts once.
            while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1])))
                ++i;
        }
        ++count;
    }
    return count;
}

PlanShape text_shape(const dxf::GroupList& groups) {
    const PlanPoint first = point_of(groups, 10);
    const double height = number(groups, 40);
    const std::string* text = text_of(groups, 1);
    const int horizontal = static_cast<int>(number(groups, 72));
    const int vertical = static_cast<int>(number(groups, 73));
    double rotation = number(groups, 50) * std::numbers::pi / 180;
    // Four characters of height 2.5 with width factor 1 give 4 * 2.5 * 1 * 0.8 = 8. A text without
    // group 1 has width 0.
    double width = static_cast<double>(character_count(text ? *text : std::string())) * height *
                   number(groups, 41, 1.0) * kCharAdvance;

    PlanPoint anchor = first;
    // Offset of the box's lower left corner from the anchor, measured along and across the
    // baseline before any rotation.
    double left = 0, bottom = 0;
    if (horizontal == 3 || horizontal == 5) {
        // Aligned and fit texts fill the baseline between both points.
        const PlanPoint second = point_of(groups, 11);
        width = distance(first, second);
        // Two equal points give no direction, so the rotation of group 50 stays in force.
        if (width > 0) rotation = std::atan2(second.y - first.y, second.x - first.x);
    } else if (horizontal != 0 || vertical != 0) {
        // Justified texts hang on the second point; the first one serves only when group 11 is
        // missing.
        if (has_group(groups, 11)) anchor = point_of(groups, 11);
        // With width 8 a centred text gets left = -4 and so reaches from -4 to 4 around the
        // anchor.
        if (horizontal == 1 || horizontal == 4) left = -width / 2;
        if (horizontal == 2) left = -width;
        if (horizontal == 4 || vertical == 2) bottom = -height / 2;
        if (vertical == 3) bottom = -height;
    }
    const double c = std::cos(rotation), s = std::sin(rotation);
    // Shifts in the text's own frame first and rotates about the anchor afterwards. With anchor
    // (10, 5), no offset and a quarter turn, corner(8, 0) lands on (10, 13).
    auto corner = [&](double u, double v) {
        return PlanPoint{anchor.x + (left + u) * c - (bottom + v) * s, anchor.y + (left + u) * s + (bottom + v) * c};
    };
    const PlanPoint p[4] = {corner(0, 0), corner(width, 0), corner(width, height), corner(0, height)};
    PlanShape shape;
    // The modulo brings the last side back to the first corner. encloses needs this closed
    // outline, and setting filled relies on it.
    for (int i = 0; i < 4; ++i) shape.segments.push_back({p[i], p[(i + 1) % 4]});
    shape.filled = true;
    if (seen_from_below(groups)) mirror_x(shape);
    return shape;
}

double distance_to_segment(const PlanSegment& s, PlanPoint p) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the place of p's foot on the segment, 0 at a and 1 at b. Clamping makes an end the
    // nearest point when the foot falls outside: for (0,0)-(10,0) and p = (13, 4), t = 1.3 becomes
    // 1 and the distance is 5. A zero-length segment takes t = 0 and so measures to a.
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(p, {s.a.x + t * dx, s.a.y + t * dy});
}

double distance_to_arc(const PlanArc& arc, PlanPoint p) {
    const double from_centre = distance(p, arc.centre);
    // When the arc covers p's direction from the centre, the nearest point lies on that ray:
    // radius 5 and p 2 from the centre give 3. Otherwise one of the two ends is nearest.
    if (from_centre > 0 && arc.covers(std::atan2(p.y - arc.centre.y, p.x - arc.centre.x)))
        return std::fabs(from_centre - arc.radius);
    // The centre has no direction to test, yet all points of the circle are one radius away. For a
    // partial arc the ends below give the same distance.
    if (from_centre == 0 && arc.sweep >= kTwoPi - kAngleSlack) return arc.radius;
    return std::min(distance(p, arc.point_at(arc.start)), distance(p, arc.point_at(arc.start + arc.sweep)));
}

// Positive when b lies to the left of the line from o to a, negative to the right, 0 when the
// three are in line.
double cross(PlanPoint o, PlanPoint a, PlanPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Tests the box around a and b only, so it holds just for a p already known to be in line with
// them; segments_meet checks that first.
bool on_segment(PlanPoint a, PlanPoint b, PlanPoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segments_meet(PlanPoint a, PlanPoint b, PlanPoint c, PlanPoint d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A true crossing needs each segment's ends on opposite sides of the other. Touching and
    // overlapping cases have a zero among the four values and fall to the test below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && on_segment(c, d, a)) || (d2 == 0 && on_segment(c, d, b)) ||
           (d3 == 0 && on_segment(a, b, c)) || (d4 == 0 && on_segment(a, b, d));
}

struct BoxEdges {
    // Counter-clockwise from the lower left corner; edge 3 wraps from corner 3 back to corner 0.
    PlanPoint corner[4];
    explicit BoxEdges(const PlanBox& box)
        : corner{{box.min_x, box.min_y}, {box.max_x, box.min_y}, {box.max_x, box.max_y}, {box.min_x, box.max_y}} {}
    PlanPoint from(int i) const { return corner[i]; }
    PlanPoint to(int i) const { return corner[(i + 1) % 4]; }
};

bool segment_meets(const PlanSegment& s, const PlanBox& box) {
    // Finds segments lying wholly inside, which cross no edge. With both ends outside, only a
    // crossing can bring the segment into the box.
    if (box.contains(s.a) || box.contains(s.b)) return true;
    const BoxEdges edges(box);
    for (int i = 0; i < 4; ++i)
        if (segments_meet(s.a, s.b, edges.from(i), edges.to(i))) return true;
    return false;
}

// True when the arc crosses the straight piece from a to b.
bool arc_crosses(const PlanArc& arc, PlanPoint a, PlanPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double fx = a.x - arc.centre.x, fy = a.y - arc.centre.y;
    // Puts a + t * (b - a) into the circle's equation, giving qa t^2 + qb t + qc = 0. For radius 5
    // about the origin and the edge (-10, 3)-(10, 3) these are 400, -400 and 84, so t is 0.3 and
    // 0.7, at x = -4 and 4.
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - arc.radius * arc.radius;
    const double disc = qb * qb - 4 * qa * qc;
    // Must come before the root and the division below: qa is 0 for an edge of no length, as in a
    // flat box, and a negative disc means the line misses the circle.
    if (qa == 0 || disc < 0) return false;
    // Both roots are tried, since one may fall off the edge or outside the arc's sweep while the
    // other counts.
    for (double sign : {-1.0, 1.0}) {
        const double t = (-qb + sign * std::sqrt(disc)) / (2 * qa);
        if (t < 0 || t > 1) continue;
        if (arc.covers(std::atan2(fy + t * dy, fx + t * dx))) return true;
    }
    return false;
}

bool arc_meets(const PlanArc& arc, const PlanBox& box) {
    // Either the arc starts inside the box, or it must cross its boundary.
    if (box.contains(arc.point_at(arc.start))) return true;
    const BoxEdges edges(box);
    for (int i = 0; i < 4; ++i)
        if (arc_crosses(arc, edges.from(i), edges.to(i))) return true;
    return false;
}

// Even-odd test: a ray from p towards +x crosses the closed outline an odd
// number of times when p lies inside.
bool encloses(const std::vector<PlanSegment>& outline, PlanPoint p) {
    bool inside = false;
    for (const PlanSegment& s : outline) {
        // An end exactly at p's height counts as below, so a corner shared by two sides is not
        // counted twice. Level sides are skipped here, which also keeps the division below from
        // having a zero divisor.
        if ((s.a.y > p.y) == (s.b.y > p.y)) continue;
        const double x = s.a.x + (p.y - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y);
        if (x > p.x) inside = !inside;
    }
    return inside;
}

PlanBox arc_bounds(const PlanArc& arc) {
    const PlanPoint start = arc.point_at(arc.start);
    PlanBox box{start.x, start.y, start.x, start.y};
    box.include(arc.point_at(arc.start + arc.sweep));
    // An arc is widest at its ends or where it passes a quarter angle. From 45 degrees through 90
    // with radius 10 the ends reach y = 7.07, but the covered 90 degrees lifts the top to 10.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = quarter * std::numbers::pi / 2;
        if (arc.covers(angle)) box.include(arc.point_at(angle));
    }
    return box;
}

}  // namespace

PlanBox PlanBox::spanned(PlanPoint a, PlanPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Points on the border count as inside.
bool PlanBox::contains(PlanPoint p) const { return min_x <= p.x && p.x <= max_x && min_y <= p.y && p.y <= max_y; }

bool PlanBox::contains(const PlanBox& inner) const {
    return min_x <= inner.min_x && inner.max_x <= max_x && min_y <= inner.min_y && inner.max_y <= max_y;
}

// The box only grows, so start it from a real point: a default box already holds the origin.
void PlanBox::include(PlanPoint p) {
    min_x = std::min(min_x, p.x);
    min_y = std::min(min_y, p.y);
    max_x = std::max(max_x, p.x);
    max_y = std::max(max_y, p.y);
}

void PlanBox::include(const PlanBox& other) {
    include(PlanPoint{other.min_x, other.min_y});
    include(PlanPoint{other.max_x, other.max_y});
}

PlanPoint PlanArc::point_at(double angle) const {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

bool PlanArc::covers(double angle) const {
    if (sweep >= kTwoPi - kAngleSlack) return true;
    // Measures counter-clockwise from the start, so arcs across angle 0 and negative atan2 results
    // need no special case: start 350, sweep 20 and angle 5 degrees give 15, which is covered.
    const double along = normal_angle(angle - start);
    // An angle a hair before the start comes out just under a full turn; the second test gives it
    // the same slack as the far end.
    return along <= sweep + kAngleSlack || along >= kTwoPi - kAngleSlack;
}

PlanShape plan_shape(const dxf::Drawing& drawing, dxf::RecordId id) {
    using Reader = PlanShape (*)(const dxf::Drawing&, dxf::RecordId, const dxf::GroupList&);
    static constexpr struct {
        const char* type;
        Reader read;
    } kReaders[] = {
        {"LINE", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return line_shape(g); }},
        {"LWPOLYLINE", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return lwpolyline_shape(g); }},
        {"POLYLINE", polyline_shape},
        {"CIRCLE", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return circle_shape(g); }},
        {"ARC", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return arc_shape(g); }},
        {"TEXT", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return text_shape(g); }},
        {"POINT", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return point_shape(g); }},
        // A block reference is found at its insertion point.
        {"INSERT", [](const dxf::Drawing&, dxf::RecordId, const dxf::GroupList& g) { return point_shape(g); }},
    };
    const std::string type = drawing.type(id);
    // The groups are fetched only once a reader matches; a type outside the table gives an empty
    // shape.
    for (const auto& reader : kReaders)
        if (same_name(type, reader.type)) return reader.read(drawing, id, drawing.groups(id));
    return {};
}

double distance_to(const PlanShape& shape, PlanPoint p) {
    if (shape.filled && encloses(shape.segments, p)) return 0;
    // Infinity lets the first piece win by plain min, and remains as the answer for an empty
    // shape.
    double nearest = std::numeric_limits<double>::infinity();
    for (const PlanSegment& s : shape.segments) nearest = std::min(nearest, distance_to_segment(s, p));
    for (const PlanArc& arc : shape.arcs) nearest = std::min(nearest, distance_to_arc(arc, p));
    return nearest;
}

std::optional<PlanBox> bounds(const PlanShape& shape) {
    std::optional<PlanBox> box;
    // The first piece sets the box instead of growing a default one, which would pull the origin
    // into the bounds.
    auto include = [&box](const PlanBox& b) {
        if (box) box->include(b);
        else box = b;
    };
    for (const PlanSegment& s : shape.segments) include(PlanBox::spanned(s.a, s.b));
    for (const PlanArc& arc : shape.arcs) include(arc_bounds(arc));
    return box;
}

bool lies_inside(const PlanShape& shape, const PlanBox& box) {
    const auto extent = bounds(shape);
    // Testing the bounds is enough because the window is parallel to the axes too. An empty shape
    // has no bounds and never lies inside.
    return extent && box.contains(*extent);
}

bool meets(const PlanShape& shape, const PlanBox& box) {
    return std::any_of(shape.segments.begin(), shape.segments.end(),
                       [&](const PlanSegment& s) { return segment_meets(s, box); }) ||
           std::any_of(shape.arcs.begin(), shape.arcs.end(), [&](const PlanArc& arc) { return arc_meets(arc, box); });
}

std::optional<PlanPoint> first_point(const PlanShape& shape) {
    // Segments go before arcs, so for a polyline that begins with a bulge and has a straight piece
    // later, this is not its first vertex.
    if (!shape.segments.empty()) return shape.segments.front().a;
    if (!shape.arcs.empty()) return shape.arcs.front().point_at(shape.arcs.front().start);
    return std::nullopt;
}

}  // namespace qrv
