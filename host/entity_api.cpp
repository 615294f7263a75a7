// entity_api.cpp - entities and table records through the host interface:
// acdbEntGet, acdbEntGetX, acdbEntNext, acdbEntMake, acdbEntMod,
// acdbTblObjName, acdbRegApp.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/entity_lists.h"
#include "host/entity_rules.h"
#include "host/group_texts.h"
#include "host/input/case.h"
#include "host/names.h"
#include "host/plain_entity.h"
#include "host/session.h"
#include "host/sysvars.h"

namespace qrv {

namespace {

// A record's groups split where its xdata starts (the first 1001 group).
struct RecordParts {
    dxf::GroupList base;
    dxf::GroupList xdata;
};

RecordParts split_record(dxf::GroupList groups) {
    const auto start = std::find_if(groups.begin(), groups.end(), [](const dxf::Group& g) { return g.code == 1001; });
    RecordParts parts;
    parts.xdata.assign(std::make_move_iterator(start), std::make_move_iterator(groups.end()));
    groups.erase(start, groups.end());
    parts.base = std::move(groups);
    return parts;
}

// The xdata of one application: its 1001 group and what follows up to the next one.
struct AppXdata {
    std::string app;
    dxf::GroupList groups;
};

std::vector<AppXdata> split_xdata(const dxf::GroupList& xdata) {
    std::vector<AppXdata> apps;
    for (const dxf::Group& group : xdata) {
        if (group.code == 1001) apps.push_back({group.value, {}});
        if (!apps.empty()) apps.back().groups.push_back(group);
    }
    return apps;
}

dxf::GroupList join_xdata(const std::vector<AppXdata>& apps) {
    dxf::GroupList groups;
    for (const auto& app : apps) groups.insert(groups.end(), app.groups.begin(), app.groups.end());
    return groups;
}

// The order in which the host lists a record's leading groups: type, owner,
// handle (the first of each outside any 102 group), and then the rest as
// stored; into `ordered`, which the module's reading of every entity reuses.
void host_order(std::span<const dxf::GroupView> base, std::vector<dxf::GroupView>& ordered) {
    constexpr std::size_t kNone = std::size_t(-1);
    std::array<std::size_t, 3> leading = {kNone, kNone, kNone};  // type, owner, handle
    int depth = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int code = base[i].code;
        if (code == 102) depth += base[i].value.starts_with("{") ? 1 : (depth > 0 ? -1 : 0);
        if (depth != 0) continue;
        const std::size_t slot = code == 0 ? 0 : code == 330 ? 1 : (code == 5 || code == 105) ? 2 : kNone;
        if (slot != kNone && leading[slot] == kNone) leading[slot] = i;
    }
    ordered.clear();
    for (std::size_t i : leading) {
        if (i != kNone) ordered.push_back(base[i]);
    }
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (std::find(leading.begin(), leading.end(), i) == leading.end()) ordered.push_back(base[i]);
    }
}

// The list of a record with (-1 . name) in front.
ResbufList record_list(const Session::NamedRecord& record, intptr_t serial, std::span<const dxf::GroupView> base) {
    const HandleNames names = handle_names(*record.drawing, serial);
    static thread_local std::vector<dxf::GroupView> ordered;
    host_order(base, ordered);
    ResbufList list = groups_to_list(std::span<const dxf::GroupView>(ordered), names);
    resbuf* head = acutNewRb(-1);
    if (head == nullptr) return nullptr;
    make_entity_name(serial, record.id, head->resval.rlname);
    head->rbnext = list.release();
    return ResbufList(head);
}

void append(ResbufList& list, ResbufList more) {
    if (!list) {
        list = std::move(more);
        return;
    }
    resbuf* tail = list.get();
    while (tail->rbnext != nullptr) tail = tail->rbnext;
    tail->rbnext = more.release();
}

bool wants_app(const resbuf* apps, std::string_view app) {
    for (const resbuf* rb = apps; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype != RTSTR || rb->resval.rstring == nullptr) continue;
        if (std::string_view(rb->resval.rstring) == "*" || same_name(rb->resval.rstring, app)) return true;
    }
    return false;
}

// Lists of records that seldom change (a text style, a layer), kept as made
// while the record stays as it is: the line table reads its text style's
// record for every row it writes, and making the list again cost more than
// the row's text.  Only lists without xdata are kept.
class KeptLists {
public:
    ResbufList find(const dxf::Drawing* drawing, dxf::RecordId id, intptr_t serial, std::uint64_t mark) const {
        for (const Kept& k : kept_) {
            if (k.list && k.mark == mark && k.id == id && k.serial == serial && k.drawing == drawing) return copy_list(k.list.get());
        }
        return nullptr;
    }
    void keep(const dxf::Drawing* drawing, dxf::RecordId id, intptr_t serial, std::uint64_t mark, const resbuf* list) {
        kept_[next_++ % kept_.size()] = {drawing, id, serial, mark, copy_list(list)};
    }

private:
    struct Kept {
        const dxf::Drawing* drawing = nullptr;
        dxf::RecordId id = 0;
        intptr_t serial = 0;
        std::uint64_t mark = 0;
        ResbufList list;
    };
    std::array<Kept, 4> kept_;
    unsigned next_ = 0;
};

Session* live_session() {
    Session* session = Session::newest();
    return session != nullptr && session->has_drawing() ? session : nullptr;
}

// A list handed in by the module, split at its -3 item.
struct ListParts {
    const resbuf* base_end = nullptr;  // the -3 item, or null
    const resbuf* xdata = nullptr;     // what follows it
};

ListParts split_list(const resbuf* list) {
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == -3) return {rb, rb->rbnext};
    }
    return {};
}

// The base items of a list as DXF groups; the xdata part is left out.
std::optional<dxf::GroupList> base_groups(const resbuf* list, const ListParts& parts, const HandleNames& names,
                                     const std::vector<int>& two_d_codes) {
    return list_to_groups(list, names, nullptr, two_d_codes, parts.base_end);
}

// The xdata of a list, per application; nullopt when the list names an
// application that the drawing has not registered, or is malformed.
std::optional<std::vector<AppXdata>> list_xdata(const dxf::Drawing& drawing, const ListParts& parts,
                                                const HandleNames& names) {
    if (parts.base_end == nullptr) return std::vector<AppXdata>{};
    if (parts.xdata != nullptr && parts.xdata->restype != 1001) return std::nullopt;
    auto groups = list_to_groups(parts.xdata, names, nullptr);
    if (!groups) return std::nullopt;
    auto apps = split_xdata(*groups);
    for (const auto& app : apps) {
        if (!drawing.find_table_record("APPID", app.app)) return std::nullopt;
    }
    return apps;
}

std::string first_text(const dxf::GroupList& groups, int code) {
    for (const dxf::Group& group : groups) {
        if (group.code == code) return group.value;
    }
    return "";
}

bool has_code(const dxf::GroupList& groups, int code) {
    return std::any_of(groups.begin(), groups.end(), [code](const dxf::Group& g) { return g.code == code; });
}

std::optional<std::size_t> find_code(const GroupTexts& groups, int code) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups.code(i) == code) return i;
    }
    return std::nullopt;
}

// The layer record a list names, made when it is missing with the
// properties a new layer gets by default; nullopt for no name.
std::optional<dxf::RecordId> ensure_layer(dxf::Drawing& drawing, std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (auto id = drawing.find_table_record("LAYER", name)) return id;
    return drawing.append_table_record("LAYER",
                                       {{0, "LAYER"}, {2, std::string(name)}, {70, "0"}, {62, "7"}, {6, "Continuous"}});
}

bool style_exists(const dxf::Drawing& drawing, const dxf::GroupList& groups) {
    const std::string style = first_text(groups, 7);
    return style.empty() || drawing.find_table_record("STYLE", style).has_value();
}

// A record referred to by name in any case is written with the record's
// own spelling, as the real host keeps a reference and not the text typed.
void spell_as_records(const dxf::Drawing& drawing, dxf::GroupList& groups) {
    for (dxf::Group& group : groups) {
        const char* table = group.code == 8 ? "LAYER" : group.code == 7 ? "STYLE" : nullptr;
        if (table == nullptr) continue;
        if (auto own = record_spelling(drawing, table, group.value)) group.value = std::move(*own);
    }
}

// The style a new entity names in its first 7 group; a TEXT naming none
// gets the current style when the drawing has it.
struct EntityStyle {
    bool known = true;            // false: the style named is not in the drawing
    std::optional<dxf::RecordId> id;   // the record of the first 7 group
};

EntityStyle entity_style(const dxf::Drawing& drawing, const std::string& type, GroupTexts& groups) {
    const auto named = find_code(groups, 7);
    EntityStyle style;
    if (!named) {
        if (type != "TEXT") return style;
        std::string current = sysvar_text(drawing, "TEXTSTYLE");
        style.id = drawing.find_table_record("STYLE", current);
        if (style.id) groups.add(7, current);
        return style;
    }
    if (groups.value(*named).empty()) return style;
    style.id = drawing.find_table_record("STYLE", groups.value(*named));
    style.known = style.id.has_value();
    return style;
}

// spell_as_records for a new entity whose layer and first style were looked
// up already: labels are made by the thousand, and each lookup folds the
// names' case anew.
void spell_new_entity(const dxf::Drawing& drawing, GroupTexts& groups, dxf::RecordId layer, std::optional<dxf::RecordId> first_style) {
    bool first = true;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::optional<dxf::RecordId> id;
        if (groups.code(i) == 8) {
            id = layer;  // the one 8 group, put there by entity_make
        } else if (groups.code(i) == 7) {
            id = first ? first_style : drawing.find_table_record("STYLE", groups.value(i));
            first = false;
        }
        if (!id) continue;
        const std::string own = drawing.record_name(*id);
        if (!own.empty() && own != groups.value(i)) groups.set_value(i, own);
        // The record's own name, or one that differs from it in case only.
        groups.set_checked(i);
    }
}

bool same_value(const dxf::Group& old_group, const dxf::Group& new_group) {
    if (old_group.code != new_group.code) return false;
    if (old_group.value == new_group.value) return true;
    const ValueKind kind = value_kind(old_group.code);
    if (kind == ValueKind::Text || kind == ValueKind::Name) return false;
    const double a = dxf_number(old_group.value);
    const double b = dxf_number(new_group.value);
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(a));
}

// The new item, keeping the stored text of every group whose value it
// does not change, so that an unchanged record is written back as read.
dxf::GroupList merged_item(const dxf::GroupList& old_item, const dxf::GroupList& new_item) {
    dxf::GroupList item = new_item;
    for (std::size_t i = 0; i < item.size() && i < old_item.size(); ++i) {
        if (same_value(old_item[i], item[i])) item[i] = old_item[i];
    }
    return item;
}

// The record's base groups changed by the groups of a list: the n-th item
// of a code replaces the n-th stored item of that code, and an item the
// record does not have is added after the last of its code (or at the end).
dxf::GroupList modified_base(const dxf::GroupList& old_base, const dxf::GroupList& changes) {
    std::vector<dxf::GroupList> items = split_items(old_base);
    std::unordered_map<int, int> seen;
    for (const dxf::GroupList& change : split_items(changes)) {
        const int code = change.front().code;
        if (is_host_group(code) || code == 0) continue;
        const int wanted = seen[code]++;
        int count = 0;
        std::optional<std::size_t> found, last_of_code;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].front().code != code) continue;
            last_of_code = i;
            if (count++ == wanted) {
                found = i;
                break;
            }
        }
        if (found) {
            items[*found] = merged_item(items[*found], change);
        } else if (last_of_code) {
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(*last_of_code + 1), change);
        } else {
            items.push_back(change);
        }
    }
    dxf::GroupList groups;
    for (const auto& item : items) groups.insert(groups.end(), item.begin(), item.end());
    return groups;
}

std::vector<AppXdata> replaced_xdata(std::vector<AppXdata> stored, const std::vector<AppXdata>& changes) {
    for (const AppXdata& change : changes) {
        auto it = std::find_if(stored.begin(), stored.end(), [&](const AppXdata& a) { return same_name(a.app, change.app); });
        // An application named without data loses its xdata.
        const bool removes = change.groups.size() <= 1;
        if (it != stored.end()) {
            if (removes) {
                stored.erase(it);
            } else {
                it->groups = change.groups;
            }
        } else if (!removes) {
            stored.push_back(change);
        }
    }
    return stored;
}

bool is_table_record_type(std::string_view type) {
    for (const char* table : {"LAYER", "STYLE", "APPID", "LTYPE", "VIEW", "UCS", "VPORT", "DIMSTYLE", "BLOCK_RECORD"}) {
        if (same_name(type, table)) return true;
    }
    return false;
}

// Makes the entity of a list; RTERROR with why when the host will not.
int entity_make(Session& session, const resbuf* list, std::string& why) {
    const auto refuse = [&why](std::string cause) {
        why = std::move(cause);
        return RTERROR;
    };
    dxf::Drawing& drawing = session.drawing();
    // Kept from one entity to the next, as its buffers are; the module's
    // calls come on one thread.
    static thread_local PlainEntity plain;
    if (plain.read(drawing, session.current_serial(), list)) {
        drawing.append_entity_view(plain.views());
        return RTNORM;
    }
    const HandleNames names = handle_names(drawing, session.current_serial());
    const ListParts parts = split_list(list);

    std::string type;
    for (const resbuf* rb = list; rb != nullptr && rb != parts.base_end; rb = rb->rbnext) {
        if (rb->restype == 0 && rb->resval.rstring != nullptr) {
            type = rb->resval.rstring;
            break;
        }
    }
    const std::span<const int> required = required_groups(type);
    if (required.empty()) return refuse(type.empty() ? "a list without an entity type (group 0)" : "the host makes no " + type);
    for (char& c : type) c = upper_char(c);

    // Kept from one entity to the next: its buffers are what makes an
    // entity cost no allocation.  The module's calls come on one thread.
    // The type and the layer lead; the list's groups follow, read straight
    // in, less those the host puts first or keeps for itself.
    static thread_local GroupTexts groups;
    groups.clear();
    groups.keep_reals_as_numbers(true);
    groups.add(0, type, true);  // one of the types the host makes
    groups.add(8, "");
    static const std::vector<int> kNoTwoD, kTwoD = {10};
    const std::vector<int>& two_d = type == "LWPOLYLINE" ? kTwoD : kNoTwoD;
    const bool base_made = list_to_texts(list, names, nullptr, two_d, parts.base_end, groups);
    auto xdata = list_xdata(drawing, parts, names);
    if (!base_made) return refuse(type + " from a list the host cannot read");
    if (!xdata) return refuse(type + " with extended data of an application that is not registered");

    std::string layer;
    bool named_layer = false;
    groups.remove_from(2, [&](int code, std::string_view value) {
        if (code == 8 && !named_layer) {
            named_layer = true;
            layer = value;
        }
        return code == 0 || code == 8 || is_host_group(code);
    });
    if (layer.empty()) layer = sysvar_text(drawing, "CLAYER");
    groups.set_value(1, layer);
    for (int code : required) {
        if (!find_code(groups, code)) return refuse(type + " without its group " + std::to_string(code));
    }
    const EntityStyle style = entity_style(drawing, type, groups);
    if (!style.known) {
        const auto named = find_code(groups, 7);
        const std::string name(named ? groups.value(*named) : std::string_view());
        return refuse(type + " in the text style \"" + name + "\", which the drawing does not have");
    }
    if (type == "LWPOLYLINE" && !find_code(groups, 90)) {
        long vertices = 0;
        for (std::size_t i = 0; i < groups.size(); ++i) vertices += groups.code(i) == 10 ? 1 : 0;
        groups.insert(2, 90, std::to_string(vertices));
    }
    const std::optional<dxf::RecordId> layer_id = ensure_layer(drawing, layer);
    if (!layer_id) return refuse(type + " on no layer");
    spell_new_entity(drawing, groups, *layer_id, style.id);
    for (const AppXdata& app : *xdata) {
        for (const dxf::Group& group : app.groups) groups.add(group.code, group.value);
    }
    drawing.append_entity_view(groups.views());
    return RTNORM;
}

int entity_mod(Session& session, const resbuf* list) {
    // The name need not come first, but it must be there.
    const resbuf* named = list;
    while (named != nullptr && named->restype != -1) named = named->rbnext;
    if (named == nullptr) return RTERROR;
    const auto record = session.resolve(named->resval.rlname);
    if (!record) return RTERROR;
    dxf::Drawing& drawing = *record->drawing;
    const auto ref = entity_ref(named->resval.rlname);
    const HandleNames names = handle_names(drawing, ref->drawing_serial);
    const ListParts parts = split_list(list);

    const std::string type = drawing.type(record->id);
    const std::vector<int> two_d = same_name(type, "LWPOLYLINE") ? std::vector<int>{10} : std::vector<int>{};
    auto changes = base_groups(list, parts, names, two_d);
    auto xdata_changes = list_xdata(drawing, parts, names);
    if (!changes || !xdata_changes) return RTERROR;
    const std::string new_type = first_text(*changes, 0);
    if (!new_type.empty() && !same_name(new_type, type)) return RTERROR;
    if (!style_exists(drawing, *changes)) return RTERROR;

    const RecordParts stored = split_record(drawing.groups(record->id));
    if (!is_table_record_type(type)) spell_as_records(drawing, *changes);
    dxf::GroupList groups = modified_base(stored.base, *changes);
    const dxf::GroupList xdata = join_xdata(replaced_xdata(split_xdata(stored.xdata), *xdata_changes));
    groups.insert(groups.end(), xdata.begin(), xdata.end());

    if (!is_table_record_type(type) && has_code(*changes, 8) && !ensure_layer(drawing, first_text(*changes, 8))) {
        return RTERROR;
    }
    drawing.replace_groups(record->id, std::move(groups));
    return RTNORM;
}

template <class Work>
auto guarded(Work&& work, decltype(work()) on_error) noexcept {
    try {
        return work();
    } catch (const dxf::OutOfHandles& error) {
        // The drawing can take nothing more: the run cannot do its work, and
        // saving what it did would report a failure as success.
        if (Session* session = live_session(); session != nullptr && !session->failed()) session->fail(error.what());
        return on_error;
    } catch (const std::exception&) {
        return on_error;
    }
}

}  // namespace

}  // namespace qrv

using namespace qrv;

extern "C" {

LQRV_HOST_API struct resbuf* acdbEntGetX(const ads_name entity, const struct resbuf* apps) {
    Session* session = Session::newest();
    if (session == nullptr) return nullptr;
    return guarded(
        [&]() -> resbuf* {
            const auto record = session->resolve(entity);
            if (!record) return nullptr;
            static thread_local KeptLists kept;
            const auto mark = apps == nullptr ? record->drawing->unchanged_mark(record->id) : std::nullopt;
            if (mark) {
                if (ResbufList list = kept.find(record->drawing, record->id, entity[0], *mark)) return list.release();
            }
            // Kept from one call to the next: the module reads every entity.
            static thread_local std::vector<dxf::GroupView> views;
            record->drawing->group_views(record->id, views);
            const std::span<const dxf::GroupView> all = views;
            const auto xdata = std::find_if(all.begin(), all.end(), [](const dxf::GroupView& g) { return g.code == 1001; });
            ResbufList list = record_list(*record, entity[0], std::span<const dxf::GroupView>(all.begin(), xdata));
            if (!list) return nullptr;
            std::vector<dxf::GroupView> wanted;
            bool wanted_app = false;
            for (auto it = xdata; it != all.end(); ++it) {
                if (it->code == 1001) wanted_app = wants_app(apps, it->value);
                if (wanted_app) wanted.push_back(*it);
            }
            if (!wanted.empty()) {
                ResbufList marker(acutNewRb(-3));
                ResbufList items = groups_to_list(std::span<const dxf::GroupView>(wanted), handle_names(*record->drawing, entity[0]));
                if (!marker || !items) return nullptr;
                append(list, std::move(marker));
                append(list, std::move(items));
            }
            if (mark) kept.keep(record->drawing, record->id, entity[0], *mark, list.get());
            return list.release();
        },
        nullptr);
}

LQRV_HOST_API struct resbuf* acdbEntGet(const ads_name entity) { return acdbEntGetX(entity, nullptr); }

LQRV_HOST_API int acdbEntNext(const ads_name entity, ads_name result) {
    Session* session = live_session();
    if (session == nullptr || result == nullptr) return RTERROR;
    return guarded(
        [&]() -> int {
            std::optional<dxf::RecordId> next;
            intptr_t serial = session->current_serial();
            if (entity == nullptr || (entity[0] == 0 && entity[1] == 0)) {
                next = session->drawing().first_entity();
            } else {
                const auto record = session->resolve(entity);
                if (!record) return RTERROR;
                serial = entity[0];
                next = record->drawing->next_entity(record->id);
            }
            if (!next) return RTERROR;
            make_entity_name(serial, *next, result);
            return RTNORM;
        },
        RTERROR);
}

LQRV_HOST_API int acdbEntMake(const struct resbuf* list) {
    Session* session = live_session();
    if (session == nullptr || list == nullptr) return RTERROR;
    std::string why;
    int status = RTERROR;
    try {
        status = entity_make(*session, list, why);
    } catch (const dxf::OutOfHandles& error) {
        // Not a refusal of this entity: the drawing can take nothing more
        // (see guarded).
        if (!session->failed()) session->fail(error.what());
        return RTERROR;
    } catch (const std::exception& error) {
        why = error.what();
    }
    if (status != RTNORM) session->note_refusal(why.empty() ? "no reason given" : why);
    return status;
}

LQRV_HOST_API int acdbEntMod(const struct resbuf* list) {
    Session* session = live_session();
    if (session == nullptr || list == nullptr) return RTERROR;
    return guarded([&] { return entity_mod(*session, list); }, RTERROR);
}

LQRV_HOST_API int acdbTblObjName(const char* table, const char* name, ads_name result) {
    Session* session = live_session();
    if (session == nullptr || table == nullptr || name == nullptr || result == nullptr) return RTERROR;
    return guarded(
        [&]() -> int {
            const auto id = session->drawing().find_table_record(table, name);
            if (!id) return RTERROR;
            session->entity_name(*id, result);
            return RTNORM;
        },
        RTERROR);
}

LQRV_HOST_API int acdbRegApp(const char* application) {
    Session* session = live_session();
    if (session == nullptr || application == nullptr || *application == '\0') return RTERROR;
    return guarded(
        [&]() -> int {
            dxf::Drawing& drawing = session->drawing();
            if (drawing.find_table_record("APPID", application)) return RTERROR;
            drawing.append_table_record("APPID", {{0, "APPID"}, {2, application}, {70, "0"}});
            return RTNORM;
        },
        RTERROR);
}

}  // extern "C"
