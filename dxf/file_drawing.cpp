#include "dxf/file_drawing.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <span>
#include <stdexcept>

#include "dxf/merge.h"
#include "dxf/recent_answers.h"
#include "dxf/writer.h"

namespace qrv::dxf {

using dxf::fold_case;

namespace {

template <class Groups>
std::optional<std::string_view> first_value(const Groups& groups, int code) {
    for (const auto& g : groups) {
        if (g.code >= 1000) break;
        if (g.code == code) return g.value;
    }
    return std::nullopt;
}

// A number in the width its old text had, so that a changed count still
// lines up as the file spelt it.
std::string same_width(long value, std::string_view old) {
    std::string text = std::to_string(value);
    if (!old.empty() && old[0] == ' ' && text.size() < old.size()) text.insert(0, old.size() - text.size(), ' ');
    return text;
}

// Canonical order of the tables, for placing one the file lacks.
int table_rank(std::string_view name) {
    static constexpr std::string_view kOrder[] = {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW",
                                                  "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"};
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        if (kOrder[i] == name) return int(i);
    return int(std::size(kOrder));
}

// Canonical order of the sections, for placing one the file lacks.
int section_rank(std::string_view name) {
    static constexpr std::string_view kOrder[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS",
                                                  "ENTITIES", "OBJECTS", "ACDSDATA", "THUMBNAILIMAGE"};
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        if (kOrder[i] == name) return int(i);
    return int(std::size(kOrder));
}

// One pass over the text: find_first_of with a set of three searches the set
// for every character, and every new entity's texts pass through here.
bool breaks_line(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Groups handed in must be writable so that the file reads back: a code DXF
// knows, a number where the code wants one, and no line break (nor NUL, the
// end of a text in binary files) inside a value.
void check_group(int code, std::string_view value) {
    if (code < 0 || code > 1071) throw std::invalid_argument("no DXF group code " + std::to_string(code));
    dxf::ValueKind kind = dxf::value_kind(code);
    bool fits = kind == dxf::ValueKind::Text ? !breaks_line(value) : dxf::value_fits(kind, value);
    if (!fits)
        throw std::invalid_argument("value \"" + std::string(value) + "\" does not fit group code " + std::to_string(code));
}

void check_group(const Group& g) { check_group(g.code, g.value); }

void check_group(const GroupView& g) {
    if (!g.checked) check_group(g.code, g.value);
}

void check_groups(const GroupList& groups) {
    for (const Group& g : groups) check_group(g);
}

// Only what is new needs checking: what the file held reads back as it is.
dxf::EditedRecord checked(dxf::EditedRecord edited) {
    for (std::size_t i = 0; i < edited.groups.size(); ++i)
        if (edited.sources[i].size == 0) check_group(edited.groups[i]);
    return edited;
}

}  // namespace

namespace {
std::atomic<std::uint64_t> drawings_made{0};

bool any_real(std::span<const GroupView> groups) {
    return std::any_of(groups.begin(), groups.end(), [](const GroupView& g) { return g.is_real; });
}
std::atomic<std::uint64_t> table_generations{0};
}  // namespace

DxfDrawing::DxfDrawing(std::unique_ptr<dxf::Store> store)
    : s_(std::move(store)),
      read_with_header_(s_->find_section("HEADER").has_value()),
      serial_(++drawings_made),
      table_generation_(++table_generations),
      variables_generation_(table_generation_) {}

void DxfDrawing::save(const std::filesystem::path& path) {
    spelling_.settle(*s_);
    dxf::save_store(*s_, path);
    s_->saved_revision = s_->revision;
}

void DxfDrawing::mark_opened() { s_->opened_revision = s_->saved_revision = s_->revision; }

bool DxfDrawing::has_unsaved_changes() const { return s_->revision != s_->saved_revision; }

std::string DxfDrawing::to_bytes() const {
    std::string out;
    spelling_.settle(*s_);
    dxf::write_store(*s_, out);
    return out;
}

std::string DxfDrawing::version() const {
    if (auto v = header_var("$ACADVER"))
        if (auto text = first_value(*v, 1)) return std::string(dxf::trim_blanks(*text));
    return "AC1009";
}

const dxf::Record& DxfDrawing::record(RecordId id) const {
    if (id >= s_->records.size()) throw std::out_of_range("no record " + std::to_string(id));
    return s_->records[id];
}

// ---- header ----

const GroupList* DxfDrawing::header_record(std::string_view name) const {
    const std::optional<RecordId> id = header_id(name);
    if (!id) return nullptr;
    const dxf::EditedRecord* edited = s_->edited(record(*id));
    return edited ? &edited->groups : kept_groups(*id);
}

std::optional<RecordId> DxfDrawing::header_id(std::string_view name) const {
    // A variable is read for every text made (the current layer and style,
    // the text size, the angles), some of them twice.  A variable's record
    // stays its record (variables are added, never taken away), so the
    // last few found are kept, per thread, as they were spelt.
    struct Found {
        std::uint64_t drawing = 0;
        std::string name;
        RecordId id = 0;
    };
    static thread_local RecentAnswers<Found, 8> found;
    if (const Found* f = found.find([&](const Found& f) { return f.drawing == serial_ && f.name == name; })) return f->id;
    auto it = s_->header_vars.find(fold_case(name));
    if (it == s_->header_vars.end()) return std::nullopt;
    found.keep({serial_, std::string(name), it->second});
    return it->second;
}

std::optional<Group> DxfDrawing::header_first(std::string_view name) const {
    const GroupList* all = header_record(name);
    if (all == nullptr || all->size() < 2) return std::nullopt;
    return (*all)[1];
}

std::optional<GroupList> DxfDrawing::header_var(std::string_view name) const {
    const GroupList* all = header_record(name);
    if (all == nullptr) return std::nullopt;
    return GroupList(all->begin() + (all->empty() ? 0 : 1), all->end());
}

void DxfDrawing::set_header_var(std::string_view name, GroupList groups) {
    // Of the header, only the version and the handle switch decide the form
    // of new records; CLAYER is set twice for every text the TEXT command
    // makes, and is found as header_id keeps it, without folding its name.
    if (folds_to(name, "$ACADVER") || folds_to(name, "$HANDLING")) forget_cached_forms();
    if (const std::optional<RecordId> id = header_id(name)) {
        // A text variable set again (CLAYER, twice for every text the TEXT
        // command makes) changes its one value in place, as merging would.
        dxf::EditedRecord* edited = s_->edited(s_->records[*id]);
        if (edited && groups.size() == 1 && edited->groups.size() == 2 && edited->groups[1].code == groups[0].code &&
            dxf::value_kind(groups[0].code) == dxf::ValueKind::Text) {
            if (edited->groups[1].value != groups[0].value) {
                check_group(groups[0]);
                edited->groups[1].value = std::move(groups[0].value);
                edited->sources[1] = {};
                variables_generation_ = ++table_generations;
            }
            return;
        }
        dxf::EditedRecord old = s_->editable(record(*id));
        GroupList fresh;
        fresh.push_back(old.groups.empty() ? Group{9, std::string(name)} : old.groups.front());
        fresh.insert(fresh.end(), groups.begin(), groups.end());
        set_groups(*id, checked(dxf::merge_groups(old, std::move(fresh))));
        return;
    }
    std::string folded = fold_case(name);
    check_groups(groups);
    variables_generation_ = ++table_generations;
    std::uint16_t header = ensure_section("HEADER");
    GroupList fresh{{9, std::string(name)}};
    fresh.insert(fresh.end(), groups.begin(), groups.end());
    auto at = std::uint32_t(s_->sections[header].records.size() - 1);
    s_->header_vars.emplace(folded, add_record(header, at, std::move(fresh)));
}

// ---- records ----

GroupList DxfDrawing::groups(RecordId id) const {
    const dxf::Record& r = record(id);
    spelt(r);
    if (!r.edited && !(s_->entities && r.section == *s_->entities)) return *kept_groups(id);
    return s_->groups(r);
}

void DxfDrawing::visit_groups(RecordId id, const std::function<void(int, std::string_view)>& visit) const {
    const dxf::Record& r = record(id);
    spelt(r);
    if (!r.edited && s_->entities && r.section == *s_->entities) {
        // An entity as read is read again from its bytes, tag by tag.
        s_->for_each_source_tag(r, [&](const dxf::RawTag& tag) { visit(tag.code, tag.value); });
        return;
    }
    const dxf::EditedRecord* edited = s_->edited(r);
    const GroupList& all = edited ? edited->groups : *kept_groups(id);
    for (const Group& group : all) visit(group.code, group.value);
}

void DxfDrawing::group_views(RecordId id, std::vector<GroupView>& out) const {
    const dxf::Record& r = record(id);
    spelt(r);
    out.clear();
    if (r.edited || !s_->entities || r.section != *s_->entities) {
        const dxf::EditedRecord* edited = s_->edited(r);
        for (const Group& group : edited ? edited->groups : *kept_groups(id)) out.push_back({group.code, group.value});
        return;
    }
    if (s_->style.encoding == dxf::Encoding::Ascii) {
        // Views of the file's (or the added records') own bytes, which stay
        // put: every entity is read so, and copying its values cost more
        // than reading them.
        s_->for_each_source_tag(r, [&](const dxf::RawTag& tag) { out.push_back({tag.code, tag.value}); });
        return;
    }
    // A binary file's reals come as the numbers they are (see GroupView);
    // its other values are decoded one at a time: kept here, and viewed
    // once all are in.
    static thread_local std::string texts;
    static thread_local std::vector<std::size_t> ends;
    texts.clear();
    ends.clear();
    s_->for_each_source_tag(
        r,
        [&](const dxf::RawTag& tag) {
            if (!tag.is_real) texts.append(tag.value);
            ends.push_back(texts.size());
            out.push_back({tag.code, {}, tag.is_real, tag.is_real, tag.real});
        },
        false);
    for (std::size_t i = 0, begin = 0; i < out.size(); begin = ends[i++]) {
        if (!out[i].is_real) out[i].value = std::string_view(texts).substr(begin, ends[i] - begin);
    }
}

std::optional<std::uint64_t> DxfDrawing::variables_mark() const { return variables_generation_; }

std::optional<std::uint64_t> DxfDrawing::unchanged_mark(RecordId id) const {
    // Every change of a record outside the entities (a table record, an
    // object) goes through set_groups or append_table_record, which move
    // the generation on.
    const dxf::Record& r = record(id);
    if (s_->entities && r.section == *s_->entities) return std::nullopt;
    // Header variables change in place (CLAYER, for every text the TEXT
    // command makes) and are no records anyone lists.
    if (s_->sections[r.section].name == "HEADER") return std::nullopt;
    return table_generation_;
}

const GroupList* DxfDrawing::kept_groups(RecordId id) const {
    auto [kept, fresh] = kept_groups_.try_emplace(id);
    if (fresh) {
        spelt(s_->records[id]);
        kept->second = s_->groups(s_->records[id]);
    }
    return &kept->second;
}

std::string DxfDrawing::type(RecordId id) const { return s_->type_names[record(id).type]; }

std::string DxfDrawing::handle(RecordId id) const {
    const dxf::Record& r = record(id);
    if (r.handle == dxf::kNoHandle) return {};
    int code = type(id) == "DIMSTYLE" ? 105 : 5;
    if (const dxf::EditedRecord* edited = s_->edited(r))
        return std::string(dxf::trim_blanks(first_value(edited->groups, code).value_or("")));
    std::string found;
    bool done = false;
    spelt(r);
    s_->for_each_source_tag(r, [&](const dxf::RawTag& tag) {
        if (!done && tag.code == code) found = dxf::trim_blanks(tag.value), done = true;
    });
    return found;
}

void DxfDrawing::replace_groups(RecordId id, GroupList groups) {
    const dxf::Record& r = record(id);
    forget_cached_forms();
    if (groups.empty() || groups[0].code != 0 || groups[0].value != s_->type_names[r.type])
        throw std::invalid_argument("a record keeps its type: " + s_->type_names[r.type]);
    spelt(r);
    dxf::EditedRecord old = s_->editable(r);
    auto old_name = first_value(old.groups, 2).value_or("");
    auto new_name = first_value(groups, 2).value_or("");
    if (old_name != new_name && r.section < s_->sections.size() && s_->sections[r.section].name == "TABLES") {
        for (auto& [table_name, table] : s_->tables) {
            auto it = table.by_name.find(fold_case(old_name));
            if (it == table.by_name.end() || it->second != id) continue;
            table.by_name.erase(it);
            table.by_name.try_emplace(fold_case(new_name), id);
        }
    }
    set_groups(id, checked(dxf::merge_groups(old, std::move(groups))));
}

bool DxfDrawing::is_live(RecordId id) const { return id < s_->records.size() && s_->records[id].live; }

void DxfDrawing::set_groups(RecordId id, dxf::EditedRecord edited) {
    ++s_->revision;
    if (!s_->entities || s_->records[id].section != *s_->entities) tables_changed();
    note_handle(id, edited.groups);
    if (!names_.empty()) names_.erase(id);
    if (!kept_groups_.empty()) kept_groups_.erase(id);
    s_->set_edited(s_->records[id], std::move(edited));
}

void DxfDrawing::note_handle(RecordId id, const GroupList& groups) {
    note_handle(id, std::span<const Group>(groups));
}

template <class G>
void DxfDrawing::note_handle(RecordId id, std::span<const G> groups) {
    const dxf::Record& r = s_->records[id];
    int code = s_->type_names[r.type] == "DIMSTYLE" ? 105 : 5;
    std::uint64_t handle = dxf::kNoHandle;
    if (groups.empty() || groups[0].code == 0)
        if (auto text = first_value(groups, code)) handle = dxf::parse_handle(*text).value_or(dxf::kNoHandle);
    set_handle(id, handle);
}

void DxfDrawing::set_handle(RecordId id, std::uint64_t handle) {
    dxf::Record& r = s_->records[id];
    if (handle != r.handle) {
        // A record's handle that changes or goes takes back what was found by it.
        if (r.handle != dxf::kNoHandle) scanned_handles_.clear();
        if (by_handle_) {
            if (auto it = by_handle_->find(r.handle); it != by_handle_->end() && it->second == id) by_handle_->erase(it);
            if (handle != dxf::kNoHandle) by_handle_->try_emplace(handle, id);
        }
        s_->handles.saw(handle);
        r.handle = handle;
    }
}

void DxfDrawing::tables_changed() {
    table_generation_ = ++table_generations;
    variables_generation_ = table_generation_;
}

void DxfDrawing::forget_cached_forms() {
    tables_changed();
    subclassed_.reset();
    entity_handles_.reset();
    space_owner_[0].reset();
    space_owner_[1].reset();
}

RecordId DxfDrawing::add_record(std::uint16_t section, std::uint32_t at, GroupList groups) {
    std::vector<GroupView> views;
    views.reserve(groups.size());
    for (const Group& g : groups) views.push_back({g.code, g.value});
    return add_spelt_record(section, at, views);
}

void DxfDrawing::spell_record(dxf::Record& added, std::span<const GroupView> groups) {
    // Spelt at once, straight into place: the record costs its bytes and
    // nothing more (a binary file's values are read back from them as the
    // file's own are).
    if (s_->style.encoding == dxf::Encoding::Ascii) {
        std::size_t size = 0;
        for (const GroupView& g : groups) size += dxf::ascii_group_size(s_->style, g.code, g.value);
        const dxf::AddedBytes::Room room = s_->added.make_room(size);
        char* to = room.data;
        for (const GroupView& g : groups) to = dxf::spell_ascii_group(s_->style, g.code, g.value, to);
        added.begin = room.place;
        added.size = std::uint32_t(size);
    } else {
        binary_spelling_.clear();
        for (const GroupView& g : groups) dxf::encode_group(s_->style, g.code, g.value, binary_spelling_);
        added.begin = s_->added.add(binary_spelling_);
        added.size = std::uint32_t(binary_spelling_.size());
    }
    added.added = true;
}

RecordId DxfDrawing::new_added_record(std::string_view type) {
    dxf::Record r;
    r.type = s_->intern_type(type);
    ++s_->revision;
    return s_->add_record(std::move(r));
}

RecordId DxfDrawing::add_spelt_record(std::uint16_t section, std::uint32_t at, std::span<const GroupView> groups) {
    const RecordId id = new_added_record(groups[0].code == 0 ? groups[0].value : std::string_view("$"));
    note_handle(id, groups);
    if (any_real(groups)) {
        // Reals given as numbers are spelt on the spelling thread.
        spelling_.add(*s_, id, groups);
    } else {
        spell_record(s_->records[id], groups);
    }
    s_->insert_into_section(section, at, id);
    return id;
}

RecordId DxfDrawing::add_pending_entity(std::uint16_t section, std::uint32_t at, std::span<const GroupView> groups,
                                        const dxf::RecordForm& form, std::uint64_t handle) {
    const RecordId id = new_added_record(groups[0].value);
    set_handle(id, handle);
    spelling_.add(*s_, id, groups, &form);
    s_->insert_into_section(section, at, id);
    return id;
}

// ---- forms of new records ----

bool DxfDrawing::subclassed() const {
    // A file without a HEADER counts as R12, whatever markers its records
    // carry: readers take it as R12 and expect R12 records.
    if (!subclassed_)
        subclassed_ = header_var("$ACADVER") ? version() >= "AC1012"
                                             : read_with_header_ && s_->seen_subclass_markers;
    return *subclassed_;
}

bool DxfDrawing::entity_handles() const {
    if (entity_handles_) return *entity_handles_;
    bool handles = s_->seen_handles;
    if (subclassed()) {
        handles = true;
    } else if (auto handling = header_var("$HANDLING")) {
        handles = std::atoi(std::string(first_value(*handling, 70).value_or("0")).c_str()) != 0;
    }
    entity_handles_ = handles;
    return handles;
}

// R12 files with handles differ in whether table records carry them: a new
// record follows the ones beside it.
bool DxfDrawing::table_handles(const dxf::Table* table) const {
    if (subclassed()) return true;
    if (!entity_handles()) return false;
    if (!table) return false;
    if (!table->entries.empty()) return s_->records[table->entries.front()].handle != dxf::kNoHandle;
    return s_->records[table->head].handle != dxf::kNoHandle;
}

std::string DxfDrawing::take_handle() { return dxf::format_handle(take_handle_number()); }

std::uint64_t DxfDrawing::take_handle_number() {
    const auto number = s_->handles.take();
    if (!number) {
        throw OutOfHandles("the drawing has no handle left for a new record (the largest, FFFFFFFFFFFFFFFE, is in use)");
    }
    const std::uint64_t handle = *number;
    // Once the variable is written in full, only its value changes.
    auto seed_value = [this]() -> Group* {
        dxf::EditedRecord* e = s_->edited(s_->records[*handseed_]);
        bool plain = e != nullptr && e->groups.size() == 2 && e->groups[1].code == 5;
        return plain ? &e->groups[1] : nullptr;
    };
    if (handseed_) {
        if (Group* value = seed_value()) {
            dxf::format_handle(s_->handles.seed(), value->value);
            s_->edited(s_->records[*handseed_])->sources[1] = {};
            return handle;
        }
        handseed_.reset();
    }
    if (s_->header_vars.count("$HANDSEED") || (subclassed() && s_->find_section("HEADER"))) {
        set_header_var("$HANDSEED", {{5, dxf::format_handle(s_->handles.seed())}});
        handseed_ = s_->header_vars.at("$HANDSEED");
        if (!seed_value()) handseed_.reset();
    }
    return handle;
}

const std::string& DxfDrawing::model_space_owner(std::span<const GroupView> groups) const {
    auto space = first_value(groups, 67);
    bool paper = space && std::atoi(std::string(*space).c_str()) == 1;
    std::optional<std::string>& owner = space_owner_[paper ? 1 : 0];
    if (!owner) {
        auto block = find_table_record("BLOCK_RECORD", paper ? "*Paper_Space" : "*Model_Space");
        owner = block ? handle(*block) : std::string();
    }
    return *owner;
}

// ---- sections and tables ----

std::uint16_t DxfDrawing::ensure_section(std::string_view upper_name) {
    if (auto found = s_->find_section(upper_name)) return *found;
    s_->sections.emplace_back();
    auto index = std::uint16_t(s_->sections.size() - 1);
    dxf::Section& sec = s_->sections.back();
    sec.name = std::string(upper_name);
    sec.closed = true;
    add_record(index, 0, {{0, "SECTION"}, {2, std::string(upper_name)}});
    add_record(index, 1, {{0, "ENDSEC"}});

    // Before the first section that comes later in the usual order, or
    // before what follows the last section (the EOF record).
    int rank = section_rank(upper_name);
    auto& order = s_->order;
    std::size_t at = order.size();
    std::optional<std::size_t> after_last_named;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& name = s_->sections[order[i]].name;
        if (!name.empty() && section_rank(name) > rank) {
            at = i;
            break;
        }
        if (!name.empty()) after_last_named = i + 1;
    }
    if (at == order.size() && after_last_named) at = *after_last_named;
    if (at == order.size() && !after_last_named) {
        // Only unnamed parts: keep leading comments first.
        at = 0;
        while (at < order.size() && s_->type_names[s_->records[s_->sections[order[at]].records[0]].type] != "EOF") ++at;
    }
    order.insert(order.begin() + std::ptrdiff_t(at), index);
    if (upper_name == "ENTITIES") s_->entities = index;
    return index;
}

dxf::Table& DxfDrawing::ensure_table(const std::string& upper_name) {
    if (auto it = s_->tables.find(upper_name); it != s_->tables.end()) return it->second;
    std::uint16_t section = ensure_section("TABLES");
    dxf::RecordForm form;
    form.subclassed = subclassed();
    if (form.subclassed) form.handle = take_handle();
    // A table the file lacks goes before the first one that comes after it
    // in the usual order (readers that take the tables in one pass meet the
    // linetypes before the layers that use them), else last.
    auto at = std::uint32_t(s_->sections[section].records.size() - 1);
    const int rank = table_rank(upper_name);
    for (const auto& [name, other] : s_->tables) {
        const dxf::Record& head = s_->records[other.head];
        if (head.section == section && table_rank(name) > rank && head.pos < at) at = head.pos;
    }
    dxf::Table table;
    table.head = add_record(section, at, dxf::table_head_form(upper_name, form, 0));
    table.end = add_record(section, at + 1, dxf::table_end_form());
    return s_->tables.emplace(upper_name, std::move(table)).first->second;
}

std::uint32_t DxfDrawing::table_insert_position(const dxf::Table& table) const {
    if (table.end) return s_->records[*table.end].pos;
    RecordId last = table.entries.empty() ? table.head : table.entries.back();
    return s_->records[last].pos + 1;
}

std::optional<RecordId> DxfDrawing::find_table_record(std::string_view table, std::string_view name) const {
    // Every entity made asks for its layer and its style, and so does every
    // text style asked for: the last few answers are kept, per thread, until
    // a table record changes (forget_cached_forms).  A text of the TEXT
    // command asks for five or six names; four kept were too few.
    struct Answer {
        std::uint64_t drawing = 0;
        std::uint64_t generation = 0;
        std::string table;
        std::string name;
        std::optional<RecordId> id;
    };
    static thread_local RecentAnswers<Answer, 8> answers;
    if (const Answer* a = answers.find([&](const Answer& a) {
            // Names first: the tables asked for (LAYER, STYLE) are of one length.
            return a.drawing == serial_ && a.generation == table_generation_ && a.name == name && a.table == table;
        })) {
        return a->id && is_live(*a->id) ? a->id : std::nullopt;
    }
    std::optional<RecordId> found;
    if (auto t = s_->tables.find(fold_case(table)); t != s_->tables.end()) {
        if (auto it = t->second.by_name.find(fold_case(name)); it != t->second.by_name.end()) found = it->second;
    }
    answers.keep({serial_, table_generation_, std::string(table), std::string(name), found});
    return found && is_live(*found) ? found : std::nullopt;
}

std::vector<RecordId> DxfDrawing::table_records(std::string_view table) const {
    auto t = s_->tables.find(fold_case(table));
    if (t == s_->tables.end()) return {};
    return t->second.entries;
}

std::string DxfDrawing::record_name(RecordId id) const {
    if (auto it = names_.find(id); it != names_.end()) return it->second;
    std::string name(first_value(groups(id), 2).value_or(""));
    names_.emplace(id, name);
    return name;
}

RecordId DxfDrawing::append_table_record(std::string_view table, GroupList groups) {
    if (groups.empty() || groups[0].code != 0) throw std::invalid_argument("a record starts with its 0 group");
    check_groups(groups);
    forget_cached_forms();
    std::string upper = fold_case(table);
    dxf::Table& t = ensure_table(upper);
    dxf::RecordForm form;
    form.subclassed = subclassed();
    if (table_handles(&t)) form.handle = take_handle();
    if (form.subclassed) form.owner = handle(t.head);
    std::uint16_t section = s_->records[t.head].section;
    RecordId id = add_record(section, table_insert_position(t), dxf::table_record_form(upper, groups, form));
    t.entries.push_back(id);
    t.by_name.try_emplace(fold_case(first_value(groups, 2).value_or("")), id);

    GroupList head = s_->groups(s_->records[t.head]);
    bool counted = false;
    for (Group& g : head) {
        if (g.code != 70) continue;
        g.value = same_width(std::atol(g.value.c_str()) + 1, g.value);
        counted = true;
        break;
    }
    if (!counted) head.push_back({70, std::to_string(t.entries.size())});
    replace_groups(t.head, std::move(head));
    return id;
}

// ---- entities ----

std::optional<RecordId> DxfDrawing::first_entity() const {
    if (!s_->entities) return std::nullopt;
    const auto& list = s_->sections[*s_->entities].records;
    if (list.size() < 3) return std::nullopt;
    if (s_->records[list[1]].live) return list[1];
    return next_entity(list[1]);
}

std::optional<RecordId> DxfDrawing::next_entity(RecordId id) const {
    if (!s_->entities || id >= s_->records.size()) return std::nullopt;
    const dxf::Record& r = s_->records[id];
    const auto& list = s_->sections[*s_->entities].records;
    if (r.section != *s_->entities || r.pos == 0) return std::nullopt;
    // Erased entities keep their place in the section until it is written.
    for (std::size_t pos = std::size_t(r.pos) + 1; pos + 1 < list.size(); ++pos) {
        if (s_->records[list[pos]].live) return list[pos];
    }
    return std::nullopt;
}

std::optional<RecordId> DxfDrawing::last_entity() const {
    if (!s_->entities) return std::nullopt;
    const auto& list = s_->sections[*s_->entities].records;
    if (list.size() < 3) return std::nullopt;
    for (std::size_t pos = list.size() - 1; pos-- > 1;) {
        if (s_->records[list[pos]].live) return list[pos];
    }
    return std::nullopt;
}

void DxfDrawing::erase_entity(RecordId id) {
    const dxf::Record& r = record(id);
    if (!s_->entities || r.section != *s_->entities || r.pos == 0 ||
        std::size_t(r.pos) + 1 >= s_->sections[*s_->entities].records.size())
        throw std::invalid_argument("only an entity of the ENTITIES section is erased");
    if (by_handle_) {
        if (auto it = by_handle_->find(r.handle); it != by_handle_->end() && it->second == id) by_handle_->erase(it);
    }
    if (!names_.empty()) names_.erase(id);
    if (!kept_groups_.empty()) kept_groups_.erase(id);
    s_->records[id].live = false;
    ++s_->revision;
}

RecordId DxfDrawing::append_entity(GroupList groups) {
    std::vector<GroupView> views;
    views.reserve(groups.size());
    for (const Group& g : groups) views.push_back({g.code, g.value});
    return append_entity_view(views);
}

RecordId DxfDrawing::append_entity_view(std::span<const GroupView> groups) {
    if (groups.empty() || groups[0].code != 0 || groups[0].value.empty())
        throw std::invalid_argument("an entity starts with its 0 group");
    for (const GroupView& g : groups) check_group(g);
    const std::uint16_t section = s_->entities ? *s_->entities : ensure_section("ENTITIES");
    const std::string_view type = groups[0].value;
    // Kept from one entity to the next, so that its texts keep their room.
    dxf::RecordForm& form = entity_form_;
    form.subclassed = subclassed();
    std::uint64_t handle = dxf::kNoHandle;
    form.handle.clear();
    if (entity_handles()) {
        handle = take_handle_number();
        dxf::format_handle(handle, form.handle);
    }
    bool owned_by_polyline = (type == "VERTEX" || type == "SEQEND") && !last_polyline_.empty();
    form.owner = owned_by_polyline ? last_polyline_ : model_space_owner(groups);
    if (type == "POLYLINE") last_polyline_ = form.handle;
    auto at = std::uint32_t(s_->sections[section].records.size() - 1);
    if (any_real(groups)) return add_pending_entity(section, at, groups, form, handle);
    dxf::entity_form(groups, form, formed_);
    return add_spelt_record(section, at, formed_);
}

std::optional<RecordId> DxfDrawing::find_by_handle(std::string_view text) const {
    auto handle = dxf::parse_handle(text);
    if (!handle || *handle == dxf::kNoHandle) return std::nullopt;  // no record has that one
    if (!by_handle_) {
        // Making lists asks for every entity's owner, one handle again and
        // again: the first few handles asked for are found by a walk over
        // the records and kept, and the index of all of them (which would
        // grow with every label made) waits until more are asked for.
        for (const auto& [kept, id] : scanned_handles_) {
            if (kept == *handle) return is_live(id) ? std::optional<RecordId>(id) : std::nullopt;
        }
        if (handle_walks_ < kScannedHandles) {
            ++handle_walks_;
            for (RecordId id = 0; id < s_->records.size(); ++id) {
                if (s_->records[id].handle != *handle) continue;
                scanned_handles_.emplace_back(*handle, id);
                return is_live(id) ? std::optional<RecordId>(id) : std::nullopt;
            }
            return std::nullopt;
        }
        by_handle_.emplace();
        by_handle_->reserve(s_->records.size());
        for (RecordId id = 0; id < s_->records.size(); ++id)
            if (s_->records[id].handle != dxf::kNoHandle) by_handle_->try_emplace(s_->records[id].handle, id);
    }
    auto it = by_handle_->find(*handle);
    if (it == by_handle_->end() || !is_live(it->second)) return std::nullopt;
    return it->second;
}

}  // namespace qrv::dxf
