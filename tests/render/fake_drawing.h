// fake_drawing.h - an in-memory drawing holding just what a picture reads:
// entities in order and table records.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxf/drawing.h"

namespace qrv::test {

// A RecordId is an index into records_, which entities and table records share. Records are never
// removed, so an id stays valid as long as the drawing does and still names its record after
// replace_groups().
class FakeDrawing : public dxf::Drawing {
public:
    // Appends an entity (from its 0 group on) to model space.
    dxf::RecordId entity(dxf::GroupList groups) {
        records_.push_back(std::move(groups));
        const auto id = static_cast<dxf::RecordId>(records_.size() - 1);
        // Links the old last entity to the new one. It has to come before the push_back below,
        // after which back() would be the new entity and be linked to itself.
        if (!entities_.empty()) next_[entities_.back()] = id;
        entities_.push_back(id);
        return id;
    }
    // A negative colour means the layer is off; in flags, 1 is frozen and 4 is locked, as in DXF.
    dxf::RecordId layer(const std::string& name, int colour, int flags = 0) {
        return table_record("LAYER", {{0, "LAYER"}, {2, name}, {70, std::to_string(flags)}, {62, std::to_string(colour)}});
    }
    dxf::RecordId table_record(const std::string& table, dxf::GroupList groups) {
        records_.push_back(std::move(groups));
        // The id goes into the table's list and not into entities_, so a walk from first_entity()
        // does not meet table records.
        tables_[table].push_back(static_cast<dxf::RecordId>(records_.size() - 1));
        return tables_[table].back();
    }

    // Throws so that code which tries to save while drawing a picture does not pass unnoticed.
    void save(const std::filesystem::path&) override { throw std::logic_error("not saved"); }
    bool has_unsaved_changes() const override { return false; }
    const std::filesystem::path& path() const override { return path_; }
    void set_path(std::filesystem::path path) override { path_ = std::move(path); }
    std::string version() const override { return "AC1015"; }
    std::optional<dxf::GroupList> header_var(std::string_view) const override { return std::nullopt; }
    // Dropped, in keeping with header_var(), which answers that no variable is set.
    void set_header_var(std::string_view, dxf::GroupList) override {}
    dxf::GroupList groups(dxf::RecordId id) const override { return records_.at(id); }
    // Takes the first group's value, so a record must begin with its 0 group, as {0, "LINE"} does.
    std::string type(dxf::RecordId id) const override { return records_.at(id).at(0).value; }
    std::string handle(dxf::RecordId) const override { return {}; }
    void replace_groups(dxf::RecordId id, dxf::GroupList groups) override { records_.at(id) = std::move(groups); }
    bool is_live(dxf::RecordId id) const override { return id < records_.size(); }

    std::optional<dxf::RecordId> first_entity() const override {
        if (entities_.empty()) return std::nullopt;
        return entities_.front();
    }
    std::optional<dxf::RecordId> next_entity(dxf::RecordId id) const override {
        auto found = next_.find(id);
        // No link means either the last entity or an id that is no entity, such as a layer's.
        if (found == next_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<dxf::RecordId> last_entity() const override {
        if (entities_.empty()) return std::nullopt;
        return entities_.back();
    }
    dxf::RecordId append_entity(dxf::GroupList groups) override { return entity(std::move(groups)); }
    std::optional<dxf::RecordId> find_by_handle(std::string_view) const override { return std::nullopt; }
    void erase_entity(dxf::RecordId) override { throw std::logic_error("not erased"); }
    std::optional<dxf::RecordId> find_table_record(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
    std::vector<dxf::RecordId> table_records(std::string_view table) const override {
        // Looked up with find() because operator[] would add a missing table and cannot be used in
        // a const method. An unknown name gives an empty list.
        auto found = tables_.find(std::string(table));
        return found == tables_.end() ? std::vector<dxf::RecordId>{} : found->second;
    }
    dxf::RecordId append_table_record(std::string_view table, dxf::GroupList groups) override {
        return table_record(std::string(table), std::move(groups));
    }

private:
    std::filesystem::path path_ = "Drawing1.dwg";
    std::vector<dxf::GroupList> records_;
    std::vector<dxf::RecordId> entities_;
    std::unordered_map<dxf::RecordId, dxf::RecordId> next_;
    std::map<std::string, std::vector<dxf::RecordId>, std::less<>> tables_;
};

}  // namespace qrv::test
