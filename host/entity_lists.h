// entity_lists.h - records as the host interface shows them: result-buffer
// lists made from a record's DXF groups, and DXF groups made from the lists
// the module hands back.
//
// The two forms differ in three ways: a point is one item in a list but
// separate x/y/z groups in DXF; angles (groups 50-58) are radians in a
// list and degrees in DXF; pointers to other records (330-369, 480-481,
// and -1/-2) are entity names in a list and handles in DXF.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"
#include "dxf/real_text.h"
#include "shell/host.h"

namespace qrv {

class GroupTexts;

// What the value of a list item is, by its type: an RT code, or in entity
// lists a DXF group code.
enum class ValueKind {
    None,   // no value: RTLB, RTNIL, the -3 xdata marker, ...
    Text,   // rstring, owned by the item
    Short,  // rint
    Long,   // rlong
    Real,   // rreal
    Angle,  // rreal, radians (degrees in DXF)
    Point,  // rpoint
    Name,   // rlname
    Unknown
};
// The kinds of the DXF group codes, and of the RT codes beside them.
inline constexpr int kFirstGroupCode = -5;
inline constexpr int kLastGroupCode = 1071;
extern const std::array<ValueKind, kLastGroupCode - kFirstGroupCode + 1> kGroupCodeKinds;
ValueKind restype_kind(int restype);
// Asked for every item of every list: a group code's kind is read here.
inline ValueKind value_kind(int restype) {
    if (restype >= kFirstGroupCode && restype <= kLastGroupCode)
        return kGroupCodeKinds[std::size_t(restype - kFirstGroupCode)];
    return restype_kind(restype);
}

// Angles are radians in lists and degrees in DXF groups.
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// A list that acutRelRb frees when the holder goes.
struct ResbufRelease {
    void operator()(resbuf* list) const;
};
using ResbufList = std::unique_ptr<resbuf, ResbufRelease>;

// A new item holding a copy of text (RTSTR or a text group code); null
// when memory runs out.
resbuf* new_text_item(int restype, std::string_view text);
// Gives an item made by acutNewRb a copy of text as its rstring; false when
// memory runs out.  A short text lives in the item itself (acutRelRb knows
// it there), a longer one is a plain C allocation.
bool set_item_text(resbuf* item, std::string_view text);

// How handles and entity names map onto each other in one drawing.
struct HandleNames {
    // The name of the record with the handle; false when there is none.
    std::function<bool(std::string_view handle, ads_name out)> name_of;
    // The handle of the record a name stands for; "" when none.
    std::function<std::string(const intptr_t* name)> handle_of;
};
// The mapping of a drawing whose records are named with `serial`.
HandleNames handle_names(const dxf::Drawing& drawing, intptr_t serial);

// The groups of one item: a point's x, y and z groups together, any other
// group alone.
std::vector<dxf::GroupList> split_items(const dxf::GroupList& groups);

// The list items of DXF groups, in their order; null for no groups, or
// when memory runs out.
ResbufList groups_to_list(const dxf::GroupList& groups, const HandleNames& names);
ResbufList groups_to_list(std::span<const dxf::GroupView> groups, const HandleNames& names);
// The item of one group that is no point, as groups_to_list makes it.
ResbufList group_item(int code, std::string_view value);
// A copy of a list, its texts copied too; null when the items run out.
ResbufList copy_list(const resbuf* list);

// The DXF groups of list items, up to `end` (null: the whole list).
// Points of `two_d_codes` get no z group (LWPOLYLINE vertices).  nullopt
// with a reason for an item whose type has no DXF form.
std::optional<dxf::GroupList> list_to_groups(const resbuf* list, const HandleNames& names, std::string* error,
                                        const std::vector<int>& two_d_codes = {}, const resbuf* end = nullptr);
// The same, added to `out` (whose buffer is reused); false as above.
bool list_to_texts(const resbuf* list, const HandleNames& names, std::string* error,
                   const std::vector<int>& two_d_codes, const resbuf* end, GroupTexts& out);

// Value texts in the form DXF files use.
std::string dxf_real_text(double value);
// The same into `out`, which holds kRealTextSize characters; gives the length.
using dxf::kRealTextSize;
using dxf::spell_real;
double dxf_number(std::string_view text);  // 0 for a text that is no number

}  // namespace qrv
