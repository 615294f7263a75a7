#include "engine/line_table.h"

#include "engine/label_params.h"
#include "engine/survey_geometry.h"
#include "output/bounded_text.h"
#include "output/text_output.h"

namespace {

// Line numbers run 1 .. LAST_LINE_NUMBER and then start again at 1.
constexpr int LAST_LINE_NUMBER = 32760;

// Right ends of the columns after the number, east of the previous one, in
// character widths.
constexpr double BEARING_COLUMN = 15;
constexpr double DISTANCE_COLUMN = 14;
constexpr double COORDINATE_COLUMN = 25;

// Table texts read along +x: bearing-like rotation 90.
constexpr double TABLE_ROTATION = 90;

constexpr std::size_t NUMBER_TEXT_SIZE = 64;

}  // namespace

int add_table_line(const ads_point /*a*/, const ads_point b, const ads_point label_pt, double rotation,
                   const char *layer, const char *bearing, double /*len*/, const char *distance) {
    LabelParams &p = active_params;
    // The coordinates are written before anything else, so that a row never
    // gets an empty coordinate text.
    char northing[NUMBER_TEXT_SIZE] = "";
    char easting[NUMBER_TEXT_SIZE] = "";
    bool coordinates = p.kord != 0;
    if (coordinates && (acdbRToS(b[1], 2, p.decimal, northing, sizeof northing) != RTNORM ||
                        acdbRToS(b[0], 2, p.decimal, easting, sizeof easting) != RTNORM)) {
        acutPrintf("\nLine %d: its end point's coordinates cannot be written with %i decimals.", p.linenum,
                   p.decimal);
        coordinates = false;
    }
    const double cw = p.txt_h * text_style_width();
    if (p.linenum > LAST_LINE_NUMBER) {
        p.linenum = 1;
    }
    char number[16];
    format_text(number, sizeof number, "%d", p.linenum);

    make_text(JUSTIFY_MIDDLE, label_pt, p.txt_h, p.txtwidth, rotation, layer, number, p.make_mode);

    make_text_right(p.table_pt, p.txt_h, TABLE_ROTATION, layer, number);
    ads_point q;
    q[0] = polar_coord(1, p.table_pt[0], 90, BEARING_COLUMN * cw);
    q[1] = p.table_pt[1];
    q[2] = 0.0;
    make_text_right(q, p.txt_h, TABLE_ROTATION, layer, bearing);
    q[0] = polar_coord(1, q[0], 90, DISTANCE_COLUMN * cw);
    make_text_right(q, p.txt_h, TABLE_ROTATION, layer, distance);
    if (coordinates) {
        q[0] = polar_coord(1, q[0], 90, COORDINATE_COLUMN * cw);
        make_text_right(q, p.txt_h, TABLE_ROTATION, layer, northing);
        q[0] = polar_coord(1, q[0], 90, COORDINATE_COLUMN * cw);
        make_text_right(q, p.txt_h, TABLE_ROTATION, layer, easting);
    }
    p.table_pt[1] = polar_coord(2, p.table_pt[1], 180, 2 * p.txt_h);
    ++p.linenum;
    return RTNORM;
}
