/*
 * Rebuilds a record's group list around its own data. The groups given are first split into own
 * groups and xdata, with old handles, owners and markers dropped. Then the 0 group, handle and
 * owner go out, followed by the class markers with the groups that belong under each, and the
 * xdata last. The work is done in templates over the group type, so owned groups and views take
 * the same path; with views the texts are not copied and must outlive the result.
 */
#include "dxf/record_forms.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <type_traits>

namespace qrv::dxf {

namespace {

// Groups with these codes are dropped wherever they stand before the xdata, since head and
// add_marker write fresh ones.
bool is_marker_code(int code) { return code == 5 || code == 105 || code == 330 || code == 100; }

// The record's own groups (no 0 group, no markers) and its xdata.
template <class G>
struct SplitGroups {
    std::vector<G> own;
    std::vector<G> xdata;
};

// Takes the groups out of `given` (all but its 0 group; a span of views
// that cannot be moved from is copied).
template <class G, class Given>
void split(Given given, SplitGroups<G>& p) {
    // Clearing keeps the room, which pays when the same parts serve one entity after another.
    p.own.clear();
    p.xdata.clear();
    p.own.reserve(given.size());
    bool xdata = false;
    // Starts at 1: the 0 group is the caller's to place, and it may have been moved out already.
    for (std::size_t i = 1; i < given.size(); ++i) {
        auto& g = given[i];
        // Once set this stays set, so each group after the first 1001 counts as xdata, even one
        // with code 5 or 330.
        if (g.code == 1001) xdata = true;
        if (xdata) p.xdata.push_back(std::move(g));
        else if (!is_marker_code(g.code)) p.own.push_back(std::move(g));
    }
}

// Moves the texts out of `given`, so a caller that still needs its list passes a copy.
SplitGroups<Group> split(GroupList&& given) {
    SplitGroups<Group> p;
    split(std::span<Group>(given), p);
    return p;
}

// A group of the list's kind; a view's text must outlive the list.
template <class G>
G make_group(int code, std::string_view value) {
    if constexpr (std::is_same_v<G, GroupView>) return {code, value, false};
    else return {code, std::string(value)};
}

// Groups of the common entity class (AcDbEntity).
bool is_entity_common(int code) {
    switch (code) {
    case 6: case 8: case 48: case 60: case 62: case 67: case 284: case 347:
    case 370: case 390: case 410: case 420: case 430: case 440:
        return true;
    default:
        return false;
    }
}

template <class G>
int flags70(const std::vector<G>& own) {
    // The first 70 group decides. The value is copied into a string because atoi needs a
    // terminating NUL, which a view does not promise; a text that is no number counts as 0.
    for (const G& g : own)
        if (g.code == 70) return std::atoi(std::string(g.value).c_str());
    return 0;
}

// `name` is a literal: a view of it stays valid.
template <class G>
void add_marker(std::vector<G>& out, std::string_view name) { out.push_back(make_group<G>(100, name)); }

template <class G>
void head(std::vector<G>& out, const G& zero, const RecordForm& form, int handle_code) {
    // Copies the 0 group, because entity_form_of still reads the type from it afterwards.
    out.push_back(zero);
    if (!form.handle.empty()) out.push_back(make_group<G>(handle_code, form.handle));
    if (form.subclassed && !form.owner.empty()) out.push_back(make_group<G>(330, form.owner));
}

// The entity's own data, after AcDbEntity, with its class markers; the
// groups are moved out of data.
template <class G>
void entity_data(std::string_view type, std::vector<G>& data, std::vector<G>& out) {
    auto all = [&](std::string_view marker) {
        add_marker(out, marker);
        out.insert(out.end(), std::make_move_iterator(data.begin()), std::make_move_iterator(data.end()));
    };
    // The groups 10, 40, 73, 1 become marker, 10, 40, 1, marker, 73. The second loop may still
    // test the codes of groups the first one moved from, because moving leaves an integer code as
    // it was. The second marker is written even when there is no 73 group.
    if (type == "TEXT") {
        // The vertical alignment belongs to a second AcDbText class.
        add_marker(out, "AcDbText");
        for (G& g : data)
            if (g.code != 73) out.push_back(std::move(g));
        add_marker(out, "AcDbText");
        for (G& g : data)
            if (g.code == 73) out.push_back(std::move(g));
    } else if (type == "ARC") {
        add_marker(out, "AcDbCircle");
        for (G& g : data)
            if (g.code != 50 && g.code != 51) out.push_back(std::move(g));
        // The two angles follow the second marker; the two conditions are exact opposites, so no
        // group is lost or written twice.
        add_marker(out, "AcDbArc");
        for (G& g : data)
            if (g.code == 50 || g.code == 51) out.push_back(std::move(g));
    } else if (type == "LINE") all("AcDbLine");
    else if (type == "CIRCLE") all("AcDbCircle");
    else if (type == "LWPOLYLINE") all("AcDbPolyline");
    else if (type == "POINT") all("AcDbPoint");
    else if (type == "MTEXT") all("AcDbMText");
    else if (type == "ELLIPSE") all("AcDbEllipse");
    else if (type == "INSERT") all("AcDbBlockReference");
    else if (type == "SOLID") all("AcDbTrace");
    else if (type == "3DFACE") all("AcDbFace");
    else if (type == "POLYLINE") {
        // The flags are read before `all` moves the groups' texts away. The bits are tested from
        // 64 down, so the first match wins: 70 = 9 has neither 64 nor 16 but has 8, giving
        // AcDb3dPolyline.
        int flags = flags70(data);
        all(flags & 64 ? "AcDbPolyFaceMesh" : flags & 16 ? "AcDbPolygonMesh" : flags & 8 ? "AcDb3dPolyline" : "AcDb2dPolyline");
    } else if (type == "VERTEX") {
        int flags = flags70(data);
        add_marker(out, "AcDbVertex");
        // Bit 128 is looked at first, since 64 means something else beside it: 192 gives
        // AcDbPolyFaceMeshVertex, 128 alone AcDbFaceRecord, 64 alone AcDbPolygonMeshVertex.
        all(flags & 128 ? (flags & 64 ? "AcDbPolyFaceMeshVertex" : "AcDbFaceRecord")
            : flags & 64 ? "AcDbPolygonMeshVertex" : flags & 32 ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
    } else {
        // A type not named above gets no marker of its own; its groups follow AcDbEntity in the
        // order given.
        out.insert(out.end(), data.begin(), data.end());
    }
}

std::string_view record_class(std::string_view table) {
    if (table == "LAYER") return "AcDbLayerTableRecord";
    if (table == "STYLE") return "AcDbTextStyleTableRecord";
    if (table == "APPID") return "AcDbRegAppTableRecord";
    if (table == "LTYPE") return "AcDbLinetypeTableRecord";
    if (table == "VIEW") return "AcDbViewTableRecord";
    if (table == "UCS") return "AcDbUCSTableRecord";
    if (table == "VPORT") return "AcDbViewportTableRecord";
    if (table == "DIMSTYLE") return "AcDbDimStyleTableRecord";
    if (table == "BLOCK_RECORD") return "AcDbBlockTableRecord";
    // Empty for any other table: its records then carry only the general AcDbSymbolTableRecord
    // marker.
    return {};
}

template <class G, class Given>
void entity_form_of(Given given, const RecordForm& form, std::vector<G>& out, SplitGroups<G>& parts) {
    // `out` is emptied before the check, so an empty `given` leaves an empty result and not the
    // previous entity's groups.
    out.clear();
    if (given.empty()) return;
    out.reserve(given.size() + 8);  // room for the handle, owner and markers
    G zero = std::move(given[0]);
    split(given, parts);
    head(out, zero, form, 5);
    if (!form.subclassed) {
        out.insert(out.end(), std::make_move_iterator(parts.own.begin()), std::make_move_iterator(parts.own.end()));
    } else {
        add_marker(out, "AcDbEntity");
        // The common groups move out; the rest close up behind them.
        std::size_t kept = 0;
        // With codes 8, 10, 62, 40 the groups 8 and 62 go out at once, 10 stays in place 0 and 40
        // moves from place 3 to 1. The test against i avoids moving a group onto itself.
        for (std::size_t i = 0; i < parts.own.size(); ++i) {
            G& g = parts.own[i];
            if (is_entity_common(g.code)) out.push_back(std::move(g));
            else if (kept++ != i) parts.own[kept - 1] = std::move(g);
        }
        // Cuts off the moved-from groups left at the end, which entity_data would otherwise write
        // out again.
        parts.own.resize(kept);
        entity_data(zero.value, parts.own, out);
    }
    out.insert(out.end(), std::make_move_iterator(parts.xdata.begin()), std::make_move_iterator(parts.xdata.end()));
}

}  // namespace

GroupList entity_form(GroupList given, const RecordForm& form) {
    GroupList out;
    SplitGroups<Group> parts;
    entity_form_of(std::span<Group>(given), form, out, parts);
    return out;
}

void entity_form(std::span<const GroupView> given, const RecordForm& form, std::vector<GroupView>& out) {
    // Kept from one entity to the next, as the caller keeps `out`.
    static thread_local SplitGroups<GroupView> parts;
    entity_form_of(given, form, out, parts);
}

GroupList table_record_form(std::string_view table, const GroupList& given, const RecordForm& form) {
    GroupList out;
    if (given.empty()) return out;
    // Splits a copy, since `given` is const and its 0 group is still needed for head.
    SplitGroups<Group> parts = split(GroupList(given));
    // DIMSTYLE records carry their handle in group 105, other table records in group 5.
    head(out, given[0], form, table == "DIMSTYLE" ? 105 : 5);
    if (form.subclassed) {
        add_marker(out, "AcDbSymbolTableRecord");
        if (auto cls = record_class(table); !cls.empty()) add_marker(out, cls);
    }
    out.insert(out.end(), parts.own.begin(), parts.own.end());
    out.insert(out.end(), parts.xdata.begin(), parts.xdata.end());
    return out;
}

GroupList table_head_form(std::string_view table, const RecordForm& form, int count) {
    GroupList out{{0, "TABLE"}, {2, std::string(table)}};
    if (!form.handle.empty()) out.push_back({5, form.handle});
    if (form.subclassed) {
        // Unlike a record's head, which leaves an empty owner out, a table always names one here:
        // "0" when the form has none.
        out.push_back({330, form.owner.empty() ? "0" : form.owner});
        add_marker(out, "AcDbSymbolTable");
    }
    out.push_back({70, std::to_string(count)});
    return out;
}

GroupList table_end_form() { return {{0, "ENDTAB"}}; }

}  // namespace qrv::dxf
