/*
 * Turns one straight segment into drawing texts for its bearing and distance. label_segment writes
 * both values as text, rebuilds the end point along the bearing as written, and hands over to
 * place_labels. That function works out the reading angle and a point on each side of the
 * midpoint, then chooses between a table line, one text along the segment, a text on each side, or
 * a row of the arrangement table. Sizes, layer and switches come from the shared active_params,
 * which must be filled in beforehand. Where automatic spacing applies, spread_bearing stretches
 * the bearing before the text is made.
 */
#include "engine/segment_labeller.h"

#include <cstdlib>
#include <cstring>

#include "engine/bearing_text.h"
#include "engine/label_params.h"
#include "engine/line_table.h"
#include "engine/survey_geometry.h"
#include "output/bounded_text.h"
#include "output/string_helpers.h"
#include "output/text_output.h"

namespace {

constexpr std::size_t PART_SIZE = 25;
constexpr std::size_t SHORT_PART_SIZE = 5;
constexpr std::size_t BEARING_TEXT_SIZE = 25;
constexpr std::size_t DISTANCE_TEXT_SIZE = 50;
constexpr std::size_t NUMBER_TEXT_SIZE = 64;

// A symbol of a spread bearing with its blanks.
constexpr std::size_t SYMBOL_SIZE = 160;
// Blanks after one symbol stop below this count, however long the segment.
constexpr int BLANK_LIMIT = 150;

const char *const TABLE_LAYER = "table";

enum class Slot { None, Bearing, Distance, BearingDistance, DistanceBearing };

// What an arrangement code puts above and below the segment, which of the
// two is made first, and how its bearing is spread.
struct Arrangement {
    const char *code;
    Slot upper;
    Slot lower;
    bool lower_first;
    const char *spread_mode;  // null: never spread
};

// Codes are matched without regard to case, and the slash stands for the segment: what precedes it
// goes to the upper point, what follows it to the lower one. In both two-sided rows the bearing is
// made before the distance, which is why D/B alone sets lower_first.
const Arrangement ARRANGEMENTS[] = {
    {"B/", Slot::Bearing, Slot::None, false, "B"},
    {"D/", Slot::Distance, Slot::None, false, nullptr},
    {"/B", Slot::None, Slot::Bearing, false, "B"},
    {"/D", Slot::None, Slot::Distance, false, nullptr},
    {"/BD", Slot::None, Slot::BearingDistance, false, "BD"},
    {"/DB", Slot::None, Slot::DistanceBearing, false, nullptr},
    {"BD/", Slot::BearingDistance, Slot::None, false, "BD"},
    {"DB/", Slot::DistanceBearing, Slot::None, false, nullptr},
    {"B/D", Slot::Bearing, Slot::Distance, false, "B"},
    {"D/B", Slot::Distance, Slot::Bearing, true, "B"},
};

// The texts of one segment, as place_labels has them.
struct SegmentTexts {
    double len;
    const char *bearing;
    const char *distance;
    const char *degrees;
    const char *minutes;
    const char *seconds;
};

void make_label(const ads_point point, double rotation, const char *text) {
    const LabelParams &p = active_params;
    make_text(JUSTIFY_MIDDLE, point, p.txt_h, p.txtwidth, rotation, p.layer, text, p.make_mode);
}

// The bearing as a row of the arrangement table shows it.
void row_bearing(const SegmentTexts &t, const char *spread_mode, char *out) {
    // Either branch may write up to LABEL_TEXT_SIZE bytes, so out must have that room whichever is
    // taken.
    if (spread_mode != nullptr && active_params.auto_spc_on != 0) {
        spread_bearing(t.len, t.distance, spread_mode, t.degrees, t.minutes, t.seconds, out);
    } else {
        copy_text(out, LABEL_TEXT_SIZE, t.bearing);
    }
}

void make_slot(Slot slot, const ads_point point, double rotation, const SegmentTexts &t, const char *spread_mode) {
    char bearing[LABEL_TEXT_SIZE];
    char work[LABEL_TEXT_SIZE];
    switch (slot) {
    case Slot::None:
        return;
    case Slot::Bearing:
        row_bearing(t, spread_mode, bearing);
        make_label(point, rotation, bearing);
        return;
    case Slot::Distance:
        make_label(point, rotation, t.distance);
        return;
    case Slot::BearingDistance:
        row_bearing(t, spread_mode, bearing);
        TextBuilder(work, sizeof work).append(bearing).append(" ").append(t.distance);
        make_label(point, rotation, work);
        return;
    case Slot::DistanceBearing:
        // The plain bearing is used here even with spacing on, in keeping with the null
        // spread_mode of the DB rows.
        TextBuilder(work, sizeof work).append(t.distance).append(" ").append(t.bearing);
        make_label(point, rotation, work);
        return;
    }
}

// Makes the texts of the row whose code matches, in the order that row asks for. A code that
// matches no row makes nothing and gives no message; the table case of place_labels relies on
// this.
void make_arrangement(const char *code, const ads_point upper, const ads_point lower, double rotation,
                      const SegmentTexts &t) {
    for (const Arrangement &row : ARRANGEMENTS) {
        if (!str_equal_nocase(code, row.code)) {
            continue;
        }
        if (row.lower_first) {
            make_slot(row.lower, lower, rotation, t, row.spread_mode);
            make_slot(row.upper, upper, rotation, t, row.spread_mode);
        } else {
            make_slot(row.upper, upper, rotation, t, row.spread_mode);
            make_slot(row.lower, lower, rotation, t, row.spread_mode);
        }
        return;
    }
}

// Brings a direction into [0, 360) by at most one turn. That is enough for the callers:
// upper_direction passes values from 0 to below 360, and place_labels adds 180 to such a value, so
// 270 becomes 450 and then 90.
double normalised(double direction) {
    if (direction >= 360) {
        direction -= 360;
    }
    if (direction < 0) {
        direction += 360;
    }
    return direction;
}

// Direction from the midpoint to the point above the text as it is read.
double upper_direction(double b4) {
    // The result lies in the northern half, or due west for a north-south segment. Opposite
    // bearings share a side: 45 + 270 and 225 + 90 both give 315, while 135 - 90 and 315 - 270
    // both give 45.
    double u;
    if (b4 == 0) {
        u = 270;
    } else if (b4 == 90 || b4 == 270) {
        u = 0;
    } else if (b4 < 90) {
        u = b4 + 270;
    } else if (b4 < 180) {
        u = b4 - 90;
    } else if (b4 < 270) {
        u = b4 + 90;
    } else {
        u = b4 - 270;
    }
    return normalised(u);
}

}  // namespace

void label_segment(const ads_point p1, const ads_point p2) {
    const LabelParams &p = active_params;
    ads_point a;
    ads_point b;
    copy_point(p1, a, 1);
    copy_point(p2, b, 1);
    const double len = seg_length(a, b);

    // A label without its distance would pass for a labelled segment.
    char distance[DISTANCE_TEXT_SIZE];
    if (!distance_text(len, p.unit_factor, p.decimal, p.dist_suffix, distance, sizeof distance)) {
        acutPrintf("\nSegment of length %g not labelled: its distance cannot be written with %i decimals.", len,
                   p.decimal);
        return;
    }

    const double brg = seg_bearing(a, b);
    char degrees[PART_SIZE];
    char minutes[SHORT_PART_SIZE];
    char seconds[SHORT_PART_SIZE];
    format_dms(brg, p.round, degrees, sizeof degrees, minutes, sizeof minutes, seconds, sizeof seconds);
    char bearing[BEARING_TEXT_SIZE];
    bearing_text(degrees, minutes, seconds, bearing, sizeof bearing);

    // Texts are laid out along the bearing they show, not the exact one.
    const double brg_r = dms_degrees(degrees, minutes, seconds);
    // The length is kept while the direction changes, so b may end up slightly off p2. The angle
    // that place_labels measures then agrees with the written bearing: parts of 45, 30 and 00 put
    // b at 45.5 degrees.
    polar_point(brg_r, len, a, b);

    place_labels(a, b, len, bearing, distance, degrees, minutes, seconds);
}

void place_labels(const ads_point a, const ads_point b, double len, const char *bearing, const char *distance,
                  const char *degrees, const char *minutes, const char *seconds) {
    const LabelParams &p = active_params;
    // In automatic mode, segments at least this long take bearing and distance on one line. A text
    // height of 1.6 with a width factor of 1 gives 30 drawing units, and doubling either doubles
    // the limit.
    const double one_line_limit = ((p.txt_h * 30) / 1.6) * p.txtwidth;

    char b4_text[NUMBER_TEXT_SIZE];
    // Rounding to four decimals through text makes the exact comparisons here and in
    // upper_direction dependable: 89.99999 becomes 90, and 359.99999 becomes 360 and then 0. Due
    // north and due south both end as 0, so their texts read the same way.
    acdbRToS(seg_bearing(a, b), 2, 4, b4_text, sizeof b4_text);
    double b4 = text_number(b4_text);
    if (b4 == 360 || b4 == 180) {
        b4 = 0;
    }

    const double u = upper_direction(b4);
    const double l = normalised(u + 180);
    // Texts are placed by their middle, so half the height is added to keep the spacing clear
    // between the segment and the nearer edge. Height 2 and spacing 1 put both points 2 units from
    // the midpoint.
    const double offset = p.txt_h / 2 + p.spacing;
    ads_point mid = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0.0};
    ads_point upper;
    ads_point lower;
    polar_point(u, offset, mid, upper);
    polar_point(l, offset, mid, lower);

    // Above 180 the text is turned by half a circle so that it does not stand upside down: a
    // bearing of 225 is written at 45.
    const double rotation = b4 > 180.00001 ? b4 - 180 : b4;
    const double table_rotation = b4 > 180 ? b4 - 180 : b4;

    const SegmentTexts texts{len, bearing, distance, degrees, minutes, seconds};
    if (p.explicit_type == 0) {
        // First point to the left of the direction of travel, second to its right.
        if (b4 > 180) {
            // At 270 the upper point lies north, to the right of westward travel, so the two
            // change places; at 90 north is already on the left.
            swap_points(upper, lower);
        }
        // The limit itself is excluded: a segment exactly table_max long gets its texts along the
        // segment.
        if (p.table_on != 0 && len < static_cast<double>(p.table_max)) {
            add_table_line(a, b, lower, table_rotation, TABLE_LAYER, bearing, len, distance);
            // label_type holds "Auto" here, which names no arrangement.
            make_arrangement(p.label_type, upper, lower, rotation, texts);
            return;
        }
        if (len >= one_line_limit) {
            char spread[LABEL_TEXT_SIZE];
            if (p.auto_spc_on != 0) {
                spread_bearing(len, distance, "BD", degrees, minutes, seconds, spread);
            } else {
                copy_text(spread, sizeof spread, bearing);
            }
            char work[LABEL_TEXT_SIZE];
            TextBuilder(work, sizeof work).append(spread).append(" ").append(distance);
            make_label(upper, rotation, work);
        } else {
            make_label(upper, rotation, bearing);
            make_label(lower, rotation, distance);
        }
        return;
    }
    make_arrangement(p.label_type, upper, lower, rotation, texts);
}

void spread_bearing(double len, const char *distance, const char *mode, const char *degrees, const char *minutes,
                    const char *seconds, char *out) {
    const LabelParams &p = active_params;
    char degree_symbol[SYMBOL_SIZE];
    char minute_symbol[SYMBOL_SIZE];
    char second_symbol[SYMBOL_SIZE];
    copy_text(degree_symbol, "%%d");
    copy_text(minute_symbol, "'");
    copy_text(second_symbol, "\"");

    // Estimated width of one character, used alike for the bearing parts and the distance. The
    // degree, minute and second symbols are not counted in the widths below.
    const double cw = (p.txt_h * p.auto_spc) * text_style_width();
    const double wd = static_cast<double>(std::strlen(degrees)) * cw;
    const double wm = static_cast<double>(std::strlen(minutes)) * cw;
    const double ws = static_cast<double>(std::strlen(seconds)) * cw;
    const double wdist = static_cast<double>(std::strlen(distance)) * cw;
    const double wdms = wd + wm + ws;

    const bool both = str_equal_nocase(mode, "BD");
    if (both || str_equal_nocase(mode, "B")) {
        // A quarter of the free length, in drawing units, serves directly as the number of blanks.
        // With len 100 and widths of 20 for the parts and 20 for the distance, BD gives (100 - 40)
        // / 4 = 15 and B gives (100 - 20) / 4 = 20.
        const double free_room = both ? (len - wdms - wdist) / 4 : (len - wdms) / 4;
        char n_text[NUMBER_TEXT_SIZE];
        acdbRToS(free_room, 2, 0, n_text, sizeof n_text);
        const int n = std::atoi(n_text);
        // The degree sign is written as the three-character code %%d, so its blanks start three
        // bytes in; the other two symbols take one byte each.
        TextBuilder degree_blanks(degree_symbol + std::strlen(degree_symbol), sizeof degree_symbol - 3);
        TextBuilder minute_blanks(minute_symbol + 1, sizeof minute_symbol - 1);
        TextBuilder second_blanks(second_symbol + 1, sizeof second_symbol - 1);
        // A segment shorter than its texts gives a negative n and gets no blanks. At most 149 are
        // added per symbol, so the longest, 3 + 149 characters and a terminator, fits in
        // SYMBOL_SIZE.
        for (int counter = 1; counter <= n && counter < BLANK_LIMIT; ++counter) {
            degree_blanks.append(" ");
            minute_blanks.append(" ");
            // Only in BD mode does the distance follow on the same line, so only then do the
            // seconds need a gap after them.
            if (both) {
                second_blanks.append(" ");
            }
        }
    }
    TextBuilder(out, LABEL_TEXT_SIZE)
        .append(degrees)
        .append(degree_symbol)
        .append(minutes)
        .append(minute_symbol)
        .append(seconds)
        .append(second_symbol);
}
