// fake_drawing.h - an in-memory drawing holding just what a picture reads:
// entities in order and table records.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/drawing.h"

namespace qrv::test {

// Keeps a drawing in memory as one growing list of group lists, where a record's id is its index
// in that list. Entities and table records draw ids from the same sequence, so entity ids need not
// be consecutive. Model-space order is therefore kept apart, as a list of ids plus a link from
// each entity to its successor. Nothing is ever removed, which keeps ids stable and makes the
// liveness test a bounds check.
class FakeDrawing : public Drawing {
public:
    // Appends an entity (from its 0 group on) to model space.
    RecordId entity(GroupList groups) {
        records_.push_back(std::move(groups));
        const auto id = static_cast<RecordId>(records_.size() - 1);
        // The link must be set before the new id is appended, or the entity would become its own
        // successor and a walk would never end. With a layer as record 0 and entities 1 and 2,
        // this stores 1 -> 2.
        if (!entities_.empty()) next_[entities_.back()] = id;
        entities_.push_back(id);
        return id;
    }
    RecordId layer(const std::string& name, int colour, int flags = 0) {
        return table_record("LAYER", {{0, "LAYER"}, {2, name}, {70, std::to_string(flags)}, {62, std::to_string(colour)}});
    }
    RecordId table_record(const std::string& table, GroupList groups) {
        records_.push_back(std::move(groups));
        tables_[table].push_back(static_cast<RecordId>(records_.size() - 1));
        return tables_[table].back();
    }

    // Saving throws, as erasing does, so a test that reaches either call notices.
    void save(const std::filesystem::path&) override { throw std::logic_error("not saved"); }
    const std::filesystem::path& path() const override { return path_; }
    void set_path(std::filesystem::path path) override { path_ = std::move(path); }
    std::string version() const override { return "AC1015"; }
    std::optional<GroupList> header_var(std::string_view) const override { return std::nullopt; }
    void set_header_var(std::string_view, GroupList) override {}
    GroupList groups(RecordId id) const override { return records_.at(id); }
    // Relies on the 0 group coming first; an unknown id or an empty group list throws
    // std::out_of_range.
    std::string type(RecordId id) const override { return records_.at(id).at(0).value; }
    std::string handle(RecordId) const override { return {}; }
    void replace_groups(RecordId id, GroupList groups) override { records_.at(id) = std::move(groups); }
    bool is_live(RecordId id) const override { return id < records_.size(); }

    std::optional<RecordId> first_entity() const override {
        if (entities_.empty()) return std::nullopt;
        return entities_.front();
    }
    // The last entity has no link, so the walk ends there; a table record's id gives nullopt too.
    std::optional<RecordId> next_entity(RecordId id) const override {
        auto found = next_.find(id);
        if (found == next_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<RecordId> last_entity() const override {
        if (entities_.empty()) return std::nullopt;
        return entities_.back();
    }
    RecordId append_entity(GroupList groups) override { return entity(std::move(groups)); }
    std::optional<RecordId> find_by_handle(std::string_view) const override { return std::nullopt; }
    void erase_entity(RecordId) override { throw std::logic_error("not erased"); }
    std::optional<RecordId> find_table_record(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
    std::vector<RecordId> table_records(std::string_view table) const override {
        auto found = tables_.find(std::string(table));
        // Table names match by exact case, and an unknown table yields an empty list.
        return found == tables_.end() ? std::vector<RecordId>{} : found->second;
    }
    RecordId append_table_record(std::string_view table, GroupList groups) override {
        return table_record(std::string(table), std::move(groups));
    }

private:
    std::filesystem::path path_ = "Drawing1.dwg";
    std::vector<GroupList> records_;
    std::vector<RecordId> entities_;
    std::unordered_map<RecordId, RecordId> next_;
    std::map<std::string, std::vector<RecordId>, std::less<>> tables_;
};

}  // namespace qrv::test
