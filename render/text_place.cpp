/*
 * Works out the position, height, angle and flips of a TEXT entity and the box it fills, and adds
 * it to the picture. collect_text has place_text build the shape from the entity's groups and its
 * style, widens the extents by the shape's box, then hands the shape over. In place_text the
 * content, height and width factor must be set before the justification, which derives an aligned
 * height and the baseline drop from them. The change out of a mirrored plane comes last, because
 * it converts the finished point and angle.
 */
#include "render/text_place.h"

#include <cmath>

#include "render/entities.h"
#include "render/groups.h"
#include "render/text_codes.h"

namespace qrv::render {
namespace {

// Group 72
enum Horizontal { kLeft = 0, kCenter = 1, kRight = 2, kAligned = 3, kMiddle = 4, kFit = 5 };
// Group 73
enum Vertical { kBaseline = 0, kBottom = 1, kVerticalMiddle = 2, kTop = 3 };

constexpr int kBackwardFlag = 2;    // group 71: mirrored left to right
constexpr int kUpsideDownFlag = 4;  // group 71: mirrored top to bottom

constexpr double kDefaultHeight = 2.5;  // the host's default text size

// The entity's own height wins even over a style's fixed height; a zero or negative one counts as
// absent.
double text_height(const EntityGroups& groups, const StyleLook& style) {
    double height = groups.number(40, 0.0);
    if (height > 0.0) return height;
    return style.fixed_height > 0.0 ? style.fixed_height : kDefaultHeight;
}

// The result is always above zero, which place_text needs when it divides by it for an aligned
// text.
double width_factor(const EntityGroups& groups) {
    const double factor = groups.number(41, 1.0);
    return factor > 0.0 ? factor : 1.0;
}

// Where the baseline lies below the alignment point, across the text.
double baseline_drop(int vertical, double height) {
    // Positive means the baseline lies below the point. For height 10, kTop gives 10,
    // kVerticalMiddle 5, and kBottom -3, which lifts the baseline so that descenders rest on the
    // point.
    switch (vertical) {
        case kBottom: return -kDescentPerHeight * height;
        case kVerticalMiddle: return height / 2.0;
        case kTop: return height;
        default: return 0.0;
    }
}

}  // namespace

TextShape place_text(const EntityGroups& groups, const DrawingTables& tables) {
    const StyleLook& style = tables.style(groups.text(7, "Standard"));
    const PlanOcs ocs = plane_of(groups, groups.number(30, 0.0));

    TextShape text;
    text.text = display_text(groups.text(1, ""));
    text.height = text_height(groups, style);
    text.width_factor = width_factor(groups);
    text.rotation = groups.number(50, 0.0);
    const int flags = groups.integer(71, 0);
    text.backward = (flags & kBackwardFlag) != 0;
    text.upside_down = (flags & kUpsideDownFlag) != 0;

    const int horizontal = groups.integer(72, kLeft);
    const int vertical = groups.integer(73, kBaseline);
    const Point2 first{groups.number(10, 0.0), groups.number(20, 0.0)};
    // One coordinate is enough; the other is then taken from the first point.
    const bool has_second = groups.find(11) != nullptr || groups.find(21) != nullptr;
    const Point2 second{groups.number(11, first.x), groups.number(21, first.y)};

    text.at = first;
    if (horizontal == kAligned || horizontal == kFit) {
        // The text fills the run from the first to the second point, whatever
        // its rotation says.  A fitted text keeps its height and stretches;
        // an aligned one keeps its proportions, so its height follows from
        // the run (as the host recomputes it, here with our font's widths).
        const double length = std::hypot(second.x - first.x, second.y - first.y);
        const auto characters = static_cast<double>(character_count(text.text));
        // Without a second point, a run or any characters, the text stays at the first point with
        // its own height and rotation. The test also keeps the division below from having a zero
        // divisor.
        if (has_second && length > 0.0 && characters > 0.0) {
            text.rotation = degrees(std::atan2(second.y - first.y, second.x - first.x));
            text.fit_length = length;
            // A run of 40 with 10 characters and width factor 1 gives 40 / (0.8 * 1 * 10) = 5.
            if (horizontal == kAligned)
                text.height = length / (kAdvancePerHeight * text.width_factor * characters);
        }
    } else if (horizontal != kLeft || vertical != kBaseline) {
        // With neither group 11 nor 21 the text stays on the first point but is still justified
        // about it.
        if (has_second) text.at = second;
        text.anchor = horizontal == kCenter || horizontal == kMiddle ? TextAnchor::Middle
                      : horizontal == kRight                        ? TextAnchor::End
                                                                    : TextAnchor::Start;
        // "Middle" centres the text both ways, whatever group 73 holds.
        text.baseline_drop = baseline_drop(horizontal == kMiddle ? kVerticalMiddle : vertical, text.height);
    }

    // Mirroring toggles the flag rather than setting it, so a text already backward in its own
    // plane reads forward again.
    if (ocs.mirrored()) {
        text.at = ocs.point(text.at.x, text.at.y);
        text.rotation = ocs.angle(text.rotation);
        text.backward = !text.backward;
    }
    return text;
}

void add_text_extents(const TextShape& text, Extents& extents) {
    // The run length, when set, replaces the estimate. For an aligned text both agree, since its
    // height was derived from the same formula.
    const double length = text.fit_length > 0.0
                              ? text.fit_length
                              : kAdvancePerHeight * text.height * text.width_factor *
                                    static_cast<double>(character_count(text.text));
    double left = 0.0;
    if (text.anchor == TextAnchor::Middle) left = -length / 2.0;
    if (text.anchor == TextAnchor::End) left = -length;
    // Bottom and top are measured from the alignment point, upwards positive: a kTop text of
    // height 10 has a drop of 10 and reaches from -13 to 0.
    const double bottom = -text.baseline_drop - kDescentPerHeight * text.height;
    const double top = -text.baseline_drop + text.height;

    // The flips are about the alignment point and come before the rotation, so a backward text
    // with a Start anchor extends to the other side of its point.
    const double mirror_x = text.backward ? -1.0 : 1.0;
    const double mirror_y = text.upside_down ? -1.0 : 1.0;
    const double c = std::cos(radians(text.rotation));
    const double s = std::sin(radians(text.rotation));
    // A rotated box has its extremes at its corners, so adding all four is enough. At 90 degrees a
    // corner (u, v) lands at (-v, u) from the point.
    for (double u : {left, left + length}) {
        for (double v : {bottom, top}) {
            const double x = u * mirror_x;
            const double y = v * mirror_y;
            extents.add({text.at.x + x * c - y * s, text.at.y + x * s + y * c});
        }
    }
}

void collect_text(const EntityGroups& groups, Rgb colour, const DrawingTables& tables, Picture& picture) {
    TextShape text = place_text(groups, tables);
    // A text of toggles alone, such as "%%u", ends up empty; its box would still have a height and
    // widen the extents.
    if (text.text.empty()) return;
    // Must come before the move below, which gives the text's contents away.
    add_text_extents(text, picture.extents);
    picture.add(colour, std::move(text));
}

}  // namespace qrv::render
