// entity_lists.cpp - DXF groups to result-buffer items and back.
#include "host/entity_lists.h"

#include "dxf/group_codes.h"
#include "host/group_texts.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace qrv {

namespace {

// Gives the kind of value a group code carries, in both directions between groups and list items.
// Codes in the gaps, such as 80 to 89, are Unknown: reading skips them and writing reports them as
// an error.
constexpr ValueKind classify_code(int code) {
    if (code == -1 || code == -2 || code == -5) return ValueKind::Name;
    // Has no value of its own: it becomes a bare item when a list is made and writes no group when
    // one is read.
    if (code == -3) return ValueKind::None;
    if (code == -4) return ValueKind::Text;
    if (code >= 0 && code <= 9) return ValueKind::Text;
    // Only the x code of a point is a Point. Its y and z codes, 20 and 30 for 10, are Real, so
    // they stand as plain numbers when no x group comes before them.
    if (code >= 10 && code <= 18) return ValueKind::Point;
    if (code >= 19 && code <= 49) return ValueKind::Real;
    // Kept apart from Real because groups hold degrees and list items radians.
    if (code >= 50 && code <= 58) return ValueKind::Angle;
    if (code == 59) return ValueKind::Real;
    if (code >= 60 && code <= 79) return ValueKind::Short;
    if (code >= 90 && code <= 99) return ValueKind::Long;
    if (code == 100 || code == 101 || code == 102 || code == 105) return ValueKind::Text;
    if (code >= 110 && code <= 112) return ValueKind::Point;
    if (code >= 113 && code <= 149) return ValueKind::Real;
    if (code >= 160 && code <= 169) return ValueKind::Text;  // 64-bit integers kept as written
    if (code >= 170 && code <= 179) return ValueKind::Short;
    if (code == 210) return ValueKind::Point;
    if (code >= 211 && code <= 239) return ValueKind::Real;
    if (code >= 270 && code <= 299) return ValueKind::Short;
    if (code >= 300 && code <= 329) return ValueKind::Text;
    if (code >= 330 && code <= 369) return ValueKind::Name;
    if (code >= 370 && code <= 389) return ValueKind::Short;
    if (code >= 390 && code <= 399) return ValueKind::Text;
    if (code >= 400 && code <= 409) return ValueKind::Short;
    if (code >= 410 && code <= 419) return ValueKind::Text;
    if (code >= 420 && code <= 429) return ValueKind::Long;
    if (code >= 430 && code <= 439) return ValueKind::Text;
    if (code >= 440 && code <= 459) return ValueKind::Long;
    if (code >= 460 && code <= 469) return ValueKind::Real;
    if (code >= 470 && code <= 479) return ValueKind::Text;
    if (code == 480 || code == 481) return ValueKind::Name;
    if (code == 999) return ValueKind::Text;
    if (code >= 1000 && code <= 1009) return ValueKind::Text;
    if (code >= 1010 && code <= 1013) return ValueKind::Point;
    if (code >= 1014 && code <= 1059) return ValueKind::Real;
    if (code >= 1060 && code <= 1070) return ValueKind::Short;
    if (code == 1071) return ValueKind::Long;
    return ValueKind::Unknown;
}

ValueKind group_kind(int code) {
    // The table covers only this range, so the check must precede the lookup. Codes start below 0,
    // hence the shift by the first code.
    if (code < kFirstGroupCode || code > kLastGroupCode) return ValueKind::Unknown;
    return kGroupCodeKinds[std::size_t(code - kFirstGroupCode)];
}

bool is_point_start(int code) { return group_kind(code) == ValueKind::Point; }

// The codes of a point's y and z groups follow its x code by 10 and 20
// (1010/1020/1030 in xdata as well).
int y_code(int x_code) { return x_code + 10; }
int z_code(int x_code) { return x_code + 20; }

}  // namespace

// Every group of every list made or read is classified, several times
// over: a table read once beats the chain of ranges.
constinit const std::array<ValueKind, kLastGroupCode - kFirstGroupCode + 1> kGroupCodeKinds = [] {
    std::array<ValueKind, kLastGroupCode - kFirstGroupCode + 1> kinds{};
    for (int code = kFirstGroupCode; code <= kLastGroupCode; ++code)
        kinds[std::size_t(code - kFirstGroupCode)] = classify_code(code);
    // Computed at compile time, so the table is ready before any start-up code that might classify
    // a code.
    return kinds;
}();

ValueKind restype_kind(int restype) {
    switch (restype) {
    case RTNONE:
    case RTVOID:
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
        return ValueKind::None;
    case RTREAL:
    case RTANG:
    case RTORINT:
        return ValueKind::Real;
    case RTPOINT:
    case RT3DPOINT:
        return ValueKind::Point;
    case RTSHORT:
        return ValueKind::Short;
    case RTLONG:
        return ValueKind::Long;
    case RTSTR:
    case RTDXF0:
        return ValueKind::Text;
    case RTENAME:
    case RTPICKS:
        return ValueKind::Name;
    default:
        // What is not one of the result types above is taken as a DXF group code, so one function
        // serves both sorts of item.
        return group_kind(restype);
    }
}

// acutRelRb frees the whole chain from the given item on. Owning the head is therefore enough, and
// an early return releases a half-built list.
void ResbufRelease::operator()(resbuf* list) const { acutRelRb(list); }

resbuf* new_text_item(int restype, std::string_view text) {
    resbuf* item = acutNewRb(restype);
    if (item == nullptr) return nullptr;
    // The item already exists when its text fails, so it is released here; the caller gets either
    // a complete item to own or null.
    if (!set_item_text(item, text)) {
        acutRelRb(item);
        return nullptr;
    }
    return item;
}

// Both functions keep a reference to the drawing, so the result must not outlive it. The serial
// marks the names as belonging to this drawing: handle_of answers a name with another serial with
// an empty handle.
HandleNames handle_names(const dxf::Drawing& drawing, intptr_t serial) {
    HandleNames names;
    names.name_of = [&drawing, serial](std::string_view handle, ads_name out) {
        const auto id = drawing.find_by_handle(handle);
        if (!id) return false;
        out[0] = serial;
        // One is added so that 0 can mean no name: record 0 is named 1, and handle_of takes the
        // one off again.
        out[1] = static_cast<intptr_t>(*id) + 1;
        return true;
    };
    names.handle_of = [&drawing, serial](const intptr_t* name) -> std::string {
        if (name == nullptr || name[0] != serial || name[1] <= 0) return "";
        const auto id = static_cast<dxf::RecordId>(name[1] - 1);
        // A name can outlast its record, so a record no longer live gives an empty handle.
        if (!drawing.is_live(id)) return "";
        return drawing.handle(id);
    };
    return names;
}

std::vector<dxf::GroupList> split_items(const dxf::GroupList& groups) {
    std::vector<dxf::GroupList> items;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        dxf::GroupList item{groups[i]};
        const int code = groups[i].code;
        // The z group is looked for only after a y group. Codes 10, 20, 30, 40 give two items,
        // {10, 20, 30} and {40}, while 10, 30 gives two items of one group each.
        if (is_point_start(code) && i + 1 < groups.size() && groups[i + 1].code == y_code(code)) {
            item.push_back(groups[++i]);
            if (i + 1 < groups.size() && groups[i + 1].code == z_code(code)) item.push_back(groups[++i]);
        }
        items.push_back(std::move(item));
    }
    return items;
}

double dxf_number(std::string_view text) {
    // A number spelt the plain way reads without a copy, and nearly every
    // number read has no blanks around it; any other spelling (a leading +,
    // hexadecimal, trailing text) as strtod reads it.
    if (const auto plain_number = dxf::plain_decimal(text)) return *plain_number;
    const std::string_view plain = dxf::trim_blanks(text);
    if (plain.empty()) return 0.0;
    // Without blanks to trim the text is the one that failed above, so a second try would be
    // wasted.
    if (plain.size() != text.size()) {
        if (const auto plain_number = dxf::plain_decimal(plain)) return *plain_number;
    }
    double quick = 0.0;
    const auto read = std::from_chars(plain.data(), plain.data() + plain.size(), quick);
    // from_chars counts only when it used up the whole text; "1.5abc" goes on to strtod, which
    // yields 1.5.
    if (read.ec == std::errc() && read.ptr == plain.data() + plain.size()) return quick;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string value(plain);
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // Nothing readable counts as 0, the same as a blank text.
    return end == value.c_str() ? 0.0 : number;
}

std::string dxf_real_text(double value) {
    char buffer[kRealTextSize];
    return std::string(buffer, spell_real(value, buffer));
}

namespace {

// How many groups make the item that starts at `first`: a point's x, y
// and z groups together, any other group alone (as split_items cuts them).
std::size_t item_size(std::span<const dxf::GroupView> groups, std::size_t first) {
    const int code = groups[first].code;
    // The length is tested before each look ahead. The result is at least 1, so a loop that steps
    // by it always moves on.
    if (!is_point_start(code) || first + 1 >= groups.size() || groups[first + 1].code != y_code(code)) return 1;
    return first + 2 < groups.size() && groups[first + 2].code == z_code(code) ? 3 : 2;
}

// A group's number: the one it carries, or the one its text spells.
double group_number(const dxf::GroupView& group) { return group.is_real ? group.real : dxf_number(group.value); }

// One item from `count` groups from `item` on.
resbuf* item_from_groups(const dxf::GroupView* item, std::size_t count, const HandleNames& names) {
    const int code = item[0].code;
    const ValueKind kind = group_kind(code);
    // A number given as such is spelt only where a text is made of it.
    std::string_view value = item[0].value;
    // Declared out here because value may point into it until the end of the function.
    char real_text[kRealTextSize];
    if (item[0].is_real && (kind == ValueKind::Text || kind == ValueKind::Name)) {
        value = std::string_view(real_text, spell_real(item[0].real, real_text));
    }
    // Text items are made whole by new_text_item, so this must return before the plain item below
    // is allocated.
    if (kind == ValueKind::Text) return new_text_item(code, value);
    resbuf* rb = acutNewRb(code);
    if (rb == nullptr) return nullptr;
    switch (kind) {
    case ValueKind::Point:
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // A point with only x and y gets z = 0.
            rb->resval.rpoint[axis] = axis < count ? group_number(item[axis]) : 0.0;
        }
        break;
    case ValueKind::Real:
        rb->resval.rreal = group_number(item[0]);
        break;
    case ValueKind::Angle:
        // Degrees in the group, radians in the item: 180 becomes pi. list_to_texts multiplies by
        // the same factor on the way back.
        rb->resval.rreal = group_number(item[0]) / kDegreesPerRadian;
        break;
    case ValueKind::Short:
        // Rounds rather than cuts, so an integer group spelt as 2.6 gives 3.
        rb->resval.rint = static_cast<short>(std::lround(group_number(item[0])));
        break;
    case ValueKind::Long:
        rb->resval.rlong = static_cast<int32_t>(std::llround(group_number(item[0])));
        break;
    case ValueKind::Name: {
        ads_name name = {0, 0};
        // A handle that leads to no record does not fail the list; the item carries the null name
        // instead. Both halves are cleared again in case name_of wrote to them before giving up.
        if (!names.name_of || !names.name_of(dxf::trim_blanks(value), name)) {
            name[0] = 0;
            name[1] = 0;
        }
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
        break;
    }
    default:
        break;
    }
    return rb;
}

}  // namespace

ResbufList groups_to_list(const dxf::GroupList& groups, const HandleNames& names) {
    std::vector<dxf::GroupView> views;
    views.reserve(groups.size());
    // The views borrow the texts of groups and are used only during this call.
    for (const dxf::Group& g : groups) views.push_back({g.code, g.value});
    return groups_to_list(std::span<const dxf::GroupView>(views), names);
}

ResbufList group_item(int code, std::string_view value) {
    const dxf::GroupView group{code, value};
    // With one group and no name functions, a point code gets y and z of 0 and a handle code gets
    // the null name.
    return ResbufList(item_from_groups(&group, 1, {}));
}

// Returns a deep copy as far as texts go. Null comes back for an empty list as well as for a
// failed allocation, so a caller who must tell them apart has to look at the list it passed in.
ResbufList copy_list(const resbuf* list) {
    ResbufList head;
    resbuf* tail = nullptr;
    for (const resbuf* from = list; from != nullptr; from = from->rbnext) {
        resbuf* rb = acutNewRb(from->restype);
        if (rb == nullptr) return nullptr;
        rb->resval = from->resval;
        if (value_kind(from->restype) == ValueKind::Text) {
            // The copied value still points at the source's string. It must be cleared before
            // anything sets or releases the text, or both lists would own the same string. A null
            // string stays null.
            rb->resval.rstring = nullptr;
            if (from->resval.rstring != nullptr && !set_item_text(rb, from->resval.rstring)) {
                acutRelRb(rb);
                return nullptr;
            }
        }
        // head owns the first item and the others hang on it through rbnext; tail only marks where
        // to append.
        if (tail == nullptr) head.reset(rb);
        else tail->rbnext = rb;
        tail = rb;
    }
    return head;
}

ResbufList groups_to_list(std::span<const dxf::GroupView> groups, const HandleNames& names) {
    ResbufList head;
    resbuf* tail = nullptr;
    // The step uses the size of the item just seen, so a skipped code moves on as well.
    for (std::size_t first = 0, count = 0; first < groups.size(); first += count) {
        count = item_size(groups, first);
        // A code outside every DXF range has no list form; the record keeps it.
        if (group_kind(groups[first].code) == ValueKind::Unknown) continue;
        resbuf* rb = item_from_groups(&groups[first], count, names);
        // Leaving here releases the items linked so far through head.
        if (rb == nullptr) return nullptr;
        if (tail == nullptr) {
            head.reset(rb);
        } else {
            tail->rbnext = rb;
        }
        tail = rb;
    }
    return head;
}

std::optional<dxf::GroupList> list_to_groups(const resbuf* list, const HandleNames& names, std::string* error,
                                        const std::vector<int>& two_d_codes, const resbuf* end) {
    GroupTexts texts;
    // All or nothing: texts gathered before an error are dropped with the local store.
    if (!list_to_texts(list, names, error, two_d_codes, end, texts)) return std::nullopt;
    return texts.to_groups();
}

bool list_to_texts(const resbuf* list, const HandleNames& names, std::string* error,
                   const std::vector<int>& two_d_codes, const resbuf* end, GroupTexts& out) {
    // end is the first item not read; null reads to the end of the list. On failure, out keeps
    // what was added before the bad item.
    for (const resbuf* rb = list; rb != nullptr && rb != end; rb = rb->rbnext) {
        const int code = rb->restype;
        // Asks group_kind, not restype_kind: an item of a type such as RTREAL carries no group
        // code and ends in the Unknown case.
        const ValueKind kind = group_kind(code);
        switch (kind) {
        case ValueKind::None:
            break;
        case ValueKind::Text:
            out.add(code, rb->resval.rstring == nullptr ? "" : rb->resval.rstring);
            break;
        case ValueKind::Point: {
            out.add_real(code, rb->resval.rpoint[0]);
            out.add_real(y_code(code), rb->resval.rpoint[1]);
            bool two_d = false;
            // A code listed in two_d_codes is written without z: with 10 listed, a point (1, 2, 0)
            // gives groups 10 and 20 but no 30.
            for (int c : two_d_codes) two_d = two_d || c == code;
            if (!two_d) out.add_real(z_code(code), rb->resval.rpoint[2]);
            break;
        }
        case ValueKind::Real:
            out.add_real(code, rb->resval.rreal);
            break;
        case ValueKind::Angle:
            out.add_real(code, rb->resval.rreal * kDegreesPerRadian);
            break;
        case ValueKind::Short:
            out.add_integer(code, rb->resval.rint);
            break;
        case ValueKind::Long:
            out.add_integer(code, rb->resval.rlong);
            break;
        case ValueKind::Name: {
            std::string handle = names.handle_of ? names.handle_of(rb->resval.rlname) : "";
            // DXF spells a null handle as "0". Null names, names with another serial and names of
            // dead records are all written so.
            out.add(code, handle.empty() ? "0" : handle);
            break;
        }
        case ValueKind::Unknown:
            // The caller may pass a null error when the result alone is enough.
            if (error) *error = "group code " + std::to_string(code) + " has no DXF form";
            return false;
        }
    }
    return true;
}

}  // namespace qrv
