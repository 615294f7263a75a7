// auto_distance_command.cpp - (c_autodist): the distances between the
// points where selected lines cross a reference line, written beside it.
#include "commands/auto_distance_command.h"

#include <algorithm>
#include <cstdlib>

#include "commands/commands.h"
#include "commands/entity_lists.h"
#include "commands/point_input.h"
#include "dialogs/autodist_dialog.h"
#include "engine/label_params.h"
#include "engine/survey_geometry.h"
#include "output/string_helpers.h"
#include "output/text_output.h"
#include "settings/settings_record.h"
#include "settings/settings_storage.h"

namespace {

// A fixed width factor: these labels are narrower than the segment labels
// whatever the settings say.
constexpr double AUTODIST_WIDTH = 0.8;
constexpr std::size_t DISTANCE_TEXT_SIZE = 64;

struct Crossing {
    ads_point point;
    // Position along the reference line, from its start towards its end,
    // negative before the start.  Ordering by it pairs true neighbours even
    // when the crossings lie on both sides of the start.
    double along;
};

bool crossing_before(const Crossing &a, const Crossing &b) { return a.along < b.along; }

void flat_copy(const ads_real *src, ads_point dst) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = 0.0;
}

double position_along(const ads_point a, const ads_point b, const ads_point p) {
    const double length = seg_length(a, b);
    if (length == 0.0) {
        return 0.0;
    }
    return ((p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1])) / length;
}

// Select mode: the reference is a LINE the user selects.  0 when the
// command is to end.
int selected_reference(ads_point a, ads_point b, ads_point side) {
    ads_name line;
    ads_point picked;
    if (acedEntSel("\nSelect Line", line, picked) != RTNORM) {
        return 0;
    }
    acedRedraw(line, 3);

    char reply[kReplySize];
    if (get_point_or_keyword("\nPick Arah:", "", picked, reply, sizeof reply, side) != 1) {
        acedRedraw(line, 4);
        return 0;
    }

    struct resbuf *list = acdbEntGet(line);
    const struct resbuf *type = find_group(list, 0);
    if (type == nullptr || !str_equal_nocase(type->resval.rstring, "LINE")) {
        acedAlert("Sorry Hanya LINE");
        acedRedraw(line, 4);
        acutRelRb(list);
        return 0;
    }
    const struct resbuf *start = find_group(list, 10);
    const struct resbuf *end = find_group(list, 11);
    if (start == nullptr || end == nullptr) {
        acedRedraw(line, 4);
        acutRelRb(list);
        return 0;
    }
    flat_copy(start->resval.rpoint, a);
    flat_copy(end->resval.rpoint, b);
    acedRedraw(line, 4);
    acutRelRb(list);
    return 1;
}

// Two-point mode: the reference runs between two picked points.
int picked_reference(ads_point a, ads_point b, ads_point side) {
    if (acedGetPoint(nullptr, "\nPick 1st Point :", a) != RTNORM) {
        return 0;
    }
    if (acedGetPoint(a, "\nPick 2nd Point :", b) != RTNORM) {
        return 0;
    }
    return acedGetPoint(a, "\nPick Arah :", side) == RTNORM ? 1 : 0;
}

// The crossings of the selected lines with the reference line a-b, both
// taken as unbounded, in selection order.  Returns how many were found;
// *crossings is a heap array for the caller to free (null when none).
int32_t find_crossings(const ads_name selection, int32_t count, const ads_point a, const ads_point b,
                       Crossing **crossings) {
    *crossings = static_cast<Crossing *>(std::malloc(sizeof(Crossing) * static_cast<std::size_t>(count)));
    if (*crossings == nullptr) {
        return 0;
    }
    int32_t found = 0;
    for (int32_t i = 0; i < count; ++i) {
        ads_point p;
        ads_point q;
        if (line_end_points(selection, i, p, q) == 0) {
            continue;
        }
        p[2] = 0.0;
        q[2] = 0.0;
        ads_point at;
        if (acdbInters(a, b, p, q, 0, at) != RTNORM) {
            continue;
        }
        Crossing &crossing = (*crossings)[found++];
        copy_point(at, crossing.point, 1);
        crossing.along = position_along(a, b, crossing.point);
    }
    return found;
}

// One text between each pair of neighbouring crossings, on the side of S.
void write_distances(const Crossing *crossings, int32_t found, const ads_point a, const ads_point b,
                     const ads_point side) {
    const double height = lqrv_cfg.scale / 1000.0 * lqrv_cfg.txt_h;
    const double offset = lqrv_cfg.scale / 1000.0 * lqrv_cfg.spacing + height / 2.0;
    double rotation = seg_bearing(a, b);
    if (rotation > 180.0) {
        rotation -= 180.0;
    }
    const double factor = unit_factor_of(lqrv_cfg.sunit);

    for (int32_t i = 1; i < found; ++i) {
        const ads_real *from = crossings[i - 1].point;
        const ads_real *to = crossings[i].point;
        ads_point mid = {(from[0] + to[0]) / 2.0, (from[1] + to[1]) / 2.0, 0.0};
        // An empty or cut text would pass for a written distance.
        const double distance = seg_length(from, to) / factor;
        char text[DISTANCE_TEXT_SIZE];
        if (acdbRToS(distance, 2, lqrv_cfg.decimal, text, sizeof text) != RTNORM) {
            acutPrintf("\nDistance %g not written: it cannot be written with %i decimals.", distance,
                       static_cast<int>(lqrv_cfg.decimal));
            continue;
        }
        ads_point position;
        turn_offset_point(from, mid, side, offset, position);
        make_text(JUSTIFY_MIDDLE, position, height, AUTODIST_WIDTH, rotation, lqrv_cfg.slayer, text,
                  lqrv_cfg.text_method);
    }
}

}  // namespace

void select_by_type(const char *type_name, ads_name selection, int32_t *count) {
    *count = 0;
    struct resbuf *filter = acutBuildList(RTDXF0, type_name, 0);
    // Without its filter the selection would take objects of any type.
    if (filter == nullptr) {
        return;
    }
    const int status = acedSSGet(nullptr, nullptr, nullptr, filter, selection);
    acutRelRb(filter);
    int32_t length = 0;
    if (status == RTNORM && acedSSLength(selection, &length) == RTNORM) {
        *count = length;
    }
}

int line_end_points(const ads_name selection, int32_t index, ads_point start, ads_point end) {
    ads_name line;
    if (acedSSName(selection, index, line) != RTNORM) {
        return 0;
    }
    struct resbuf *list = acdbEntGet(line);
    const struct resbuf *from = find_group(list, 10);
    const struct resbuf *to = find_group(list, 11);
    if (from == nullptr || to == nullptr) {
        acutRelRb(list);
        return 0;
    }
    for (int axis = 0; axis < 3; ++axis) {
        start[axis] = from->resval.rpoint[axis];
        end[axis] = to->resval.rpoint[axis];
    }
    acutRelRb(list);
    return 1;
}

void auto_distance_command() {
    if (load_settings(kAutodistMode) == 0) {
        return;
    }
    if (lqrv_cfg.autolabel_loaded == 0) {
        lqrv_cfg.select_line = 0;
        if (autodist_dialog() != 1) {
            return;
        }
        lqrv_cfg.autolabel_loaded = 1;
    }

    ads_point a;
    ads_point b;
    ads_point side;
    const int have_reference =
        lqrv_cfg.select_line != 0 ? selected_reference(a, b, side) : picked_reference(a, b, side);
    if (have_reference == 0) {
        return;
    }

    ads_name selection = {0, 0};
    int32_t count = 0;
    select_by_type("LINE", selection, &count);
    if (count <= 0) {
        acedSSFree(selection);
        return;
    }

    Crossing *crossings = nullptr;
    const int32_t found = find_crossings(selection, count, a, b, &crossings);
    if (found > 1) {
        std::stable_sort(crossings, crossings + found, crossing_before);
        write_distances(crossings, found, a, b, side);
    }
    std::free(crossings);
    acedSSFree(selection);
}
