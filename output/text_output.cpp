#include "output/text_output.h"

#include <cstdlib>

#include "engine/survey_geometry.h"
#include "output/bounded_text.h"
#include "output/layers.h"

namespace {

constexpr std::size_t NAME_SIZE = 256;
constexpr std::size_t NUMBER_TEXT_SIZE = 64;

// The fixed height of the current text style, 0 when it has none or cannot
// be found.  The width factor goes to width when asked for.
double current_style_height(char *style, std::size_t style_size, double *width) {
    if (width != nullptr) {
        *width = 1.0;
    }
    if (get_string_var("TEXTSTYLE", style, style_size) != 1) {
        return 0.0;
    }
    ads_name record;
    if (acdbTblObjName("style", style, record) != RTNORM) {
        return 0.0;
    }
    struct resbuf *groups = acdbEntGet(record);
    double height = 0.0;
    for (struct resbuf *rb = groups; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == 40) {
            height = rb->resval.rreal;
        } else if (rb->restype == 41 && width != nullptr) {
            *width = rb->resval.rreal;
        }
    }
    acutRelRb(groups);
    return height;
}

// Writes a text through the host's TEXT command with the justification
// option `option`, on layer, which is made current for the command and then
// given back.
int command_text(const char *option, const ads_point point, double height, double rotation, const char *layer,
                 const char *text) {
    // The rotation is bearing-like and goes to the command as it is: the
    // command reads it with the drawing's ANGBASE and ANGDIR, so in a survey
    // drawing (zero at north, clockwise) 90 reads eastwards.
    if (rotation < 0) {
        rotation += 360;
    }
    // A number that cannot be written would leave an empty answer, which
    // the command would take for another one.
    char rotation_text[NUMBER_TEXT_SIZE];
    char x_text[NUMBER_TEXT_SIZE];
    char y_text[NUMBER_TEXT_SIZE];
    char height_text[NUMBER_TEXT_SIZE];
    if (acdbRToS(rotation, 2, 10, rotation_text, sizeof rotation_text) != RTNORM ||
        acdbRToS(point[0], 2, 10, x_text, sizeof x_text) != RTNORM ||
        acdbRToS(point[1], 2, 10, y_text, sizeof y_text) != RTNORM ||
        acdbRToS(height, 2, 10, height_text, sizeof height_text) != RTNORM) {
        return RTERROR;
    }
    char point_text[2 * NUMBER_TEXT_SIZE];
    TextBuilder(point_text, sizeof point_text).append(x_text).append(",").append(y_text);

    ads_name record;
    if (acdbTblObjName("LAYER", layer, record) != RTNORM) {
        make_layer(layer);
    }
    char saved_layer[NAME_SIZE];
    if (get_string_var("CLAYER", saved_layer, sizeof saved_layer) != 1) {
        return 0;
    }
    set_current_layer(layer);
    // The command does not ask for the height when the style fixes it; an
    // answer given all the same would be read as the rotation, and the text
    // would be lost.
    char style[NAME_SIZE];
    if (current_style_height(style, sizeof style, nullptr) > 0) {
        acedCommand(RTSTR, "Text", RTSTR, option, RTSTR, "none", RTSTR, point_text, RTSTR, rotation_text, RTSTR,
                    text, 0);
    } else {
        acedCommand(RTSTR, "Text", RTSTR, option, RTSTR, "none", RTSTR, point_text, RTSTR, height_text, RTSTR,
                    rotation_text, RTSTR, text, 0);
    }
    set_current_layer(saved_layer);
    return RTNORM;
}

}  // namespace

int make_text(int justification, const ads_point point, double height, double width, double rotation,
              const char *layer, const char *text, int mode) {
    if (mode == 0) {
        if (justification == JUSTIFY_MIDDLE) {
            return command_text("m", point, height, rotation, layer, text);
        }
        if (justification == JUSTIFY_CENTER) {
            return command_text("c", point, height, rotation, layer, text);
        }
        return RTNORM;
    }
    if (mode != 1) {
        return RTNORM;
    }
    char style[100];
    const bool has_style = get_string_var("TEXTSTYLE", style, sizeof style) == 1;
    double r = 90 - rotation;
    if (r < 0) {
        r += 360;
    }
    r = r / 180 * SURVEY_PI;
    // Without a readable current style the entity gets none, and the host
    // gives it its default.
    struct resbuf *list =
        has_style ? acutBuildList(RTDXF0, "TEXT", 8, layer, 1, text, 10, point, 40, height, 41, width, 50, r, 72,
                                  justification, 7, style, 11, point, 0)
                  : acutBuildList(RTDXF0, "TEXT", 8, layer, 1, text, 10, point, 40, height, 41, width, 50, r, 72,
                                  justification, 11, point, 0);
    if (list == nullptr) {
        return RTERROR;
    }
    const int made = acdbEntMake(list);
    acutRelRb(list);
    return made == RTNORM ? RTNORM : RTERROR;
}

int make_text_right(const ads_point point, double height, double rotation, const char *layer, const char *text) {
    return command_text("r", point, height, rotation, layer, text);
}

double text_style_width() {
    char style[NAME_SIZE];
    double width = 1.0;
    const double height = current_style_height(style, sizeof style, &width);
    if (height > 0) {
        char height_text[NUMBER_TEXT_SIZE];
        acdbRToS(height, 2, 3, height_text, sizeof height_text);
        char first[NAME_SIZE + NUMBER_TEXT_SIZE + 40];
        TextBuilder(first, sizeof first).append("Current Text style ").append(style).append(" fixed height:").append(
            height_text);
        alert_two_lines(first, "command: style =>set height 0.000");
    }
    return width;
}

int get_string_var(const char *name, char *out, std::size_t size) {
    struct resbuf value {};
    if (acedGetVar(name, &value) != RTNORM) {
        return 0;
    }
    if (value.restype != RTSTR) {
        return 0;
    }
    copy_text(out, size, value.resval.rstring);
    std::free(value.resval.rstring);
    return 1;
}

int set_current_layer(const char *name) {
    struct resbuf value {};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<char *>(name);
    acedSetVar("CLAYER", &value);
    return 1;
}

void alert_two_lines(const char *first, const char *second) {
    char text[512];
    TextBuilder(text, sizeof text).append(first).append("\n").append(second);
    acedAlert(text);
}
