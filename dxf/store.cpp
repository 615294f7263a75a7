/*
 * Keeps the store's records, their types and their places in the sections. Records are named by
 * their index and only ever appended, so an id stays valid, while a reference to a Record may not
 * survive add_record. A new record is added first and then inserted into its section. Changed
 * groups live in `edits`, and the reading methods prefer them to the record's bytes.
 */
#include "dxf/store.h"

#include <algorithm>

namespace qrv::dxf {

namespace {

// Only a to z change; other bytes pass through, so names in multi-byte encodings keep their bytes.
char fold_char(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

std::string fold_case(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = fold_char(c);
    return out;
}

// Names of different length never match. `folded` is compared as it is, so a lower case letter in
// it matches nothing.
bool folds_to(std::string_view name, std::string_view folded) {
    return std::equal(name.begin(), name.end(), folded.begin(), folded.end(),
                      [](char c, char f) { return fold_char(c) == f; });
}

std::uint16_t Store::intern_type(std::string_view type) {
    // Records mostly come in runs of one type.
    if (last_type < type_names.size() && std::string_view(type_names[last_type]) == type) return last_type;
    auto it = type_index.find(type);
    if (it != type_index.end()) return last_type = it->second;
    if (type_names.size() >= 0xFFFF) throw std::length_error("too many record types");
    auto index = std::uint16_t(type_names.size());
    type_names.emplace_back(type);
    // The key must view the stored name, not `type`, whose characters may be gone after the call.
    type_index.emplace(std::string_view(type_names.back()), index);
    return last_type = index;
}

RecordId Store::add_record(Record record) {
    if (records.size() >= 0xFFFFFFFEu) throw std::length_error("too many records");
    records.push_back(std::move(record));
    return RecordId(records.size() - 1);
}

// `at` may equal the list's size, which appends. Inserting at 2 into five records moves the old
// places 2 to 4 to 3 to 5, and the loop renumbers them along with the new one.
void Store::insert_into_section(std::uint16_t section, std::uint32_t at, RecordId id) {
    auto& list = sections[section].records;
    list.insert(list.begin() + at, id);
    records[id].section = section;
    for (std::size_t i = at; i < list.size(); ++i) records[list[i]].pos = std::uint32_t(i);
}

std::optional<std::uint16_t> Store::find_section(std::string_view upper_name) const {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].name == upper_name) return std::uint16_t(i);
    return std::nullopt;
}

void Store::set_edited(Record& r, EditedRecord groups) {
    // A second change reuses the record's slot, so `edits` grows once per changed record.
    if (r.edited) {
        edits[r.edited - 1] = std::move(groups);
        return;
    }
    if (edits.size() >= 0xFFFFFFFFu) throw std::length_error("too many changed records");
    edits.push_back(std::move(groups));
    // Taken after the push, so the first slot gives 1 and 0 stays free to mean unedited.
    r.edited = std::uint32_t(edits.size());
}

GroupList Store::groups(const Record& r) const {
    if (const EditedRecord* e = edited(r)) return e->groups;
    GroupList out;
    for_each_source_tag(r, [&](const RawTag& tag) { out.push_back({tag.code, std::string(tag.value)}); });
    return out;
}

EditedRecord Store::editable(const Record& r) const {
    if (const EditedRecord* e = edited(r)) return *e;
    EditedRecord out;
    for_each_source_tag(r, [&](const RawTag& tag) {
        out.groups.push_back({tag.code, std::string(tag.value)});
        // An added record's tag positions lie in its block, not in the file, so an empty span is
        // kept to hold `sources` parallel to `groups`.
        if (r.added) out.sources.push_back({});
        else out.sources.push_back({tag.begin, std::uint32_t(tag.end - tag.begin)});
    });
    return out;
}

}  // namespace qrv::dxf
