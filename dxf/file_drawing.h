// file_drawing.h - the drawing database over the records of a DXF file.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "dxf/drawing.h"
#include "dxf/pending_spelling.h"
#include "dxf/record_forms.h"
#include "dxf/store.h"

namespace qrv::dxf {

class DxfDrawing final : public Drawing {
public:
    explicit DxfDrawing(std::unique_ptr<dxf::Store> store);

    void save(const std::filesystem::path& path) override;
    bool has_unsaved_changes() const override;
    std::vector<std::string> warnings() const override { return s_->warnings; }
    // What the drawing holds now is what it was opened with: written back
    // unchanged, it is the file as read.
    void mark_opened();
    const std::filesystem::path& path() const override { return s_->path; }
    void set_path(std::filesystem::path path) override { s_->path = std::move(path); }
    std::string version() const override;

    std::optional<GroupList> header_var(std::string_view name) const override;
    std::optional<Group> header_first(std::string_view name) const override;
    void set_header_var(std::string_view name, GroupList groups) override;

    GroupList groups(RecordId id) const override;
    void visit_groups(RecordId id, const std::function<void(int, std::string_view)>& visit) const override;
    void group_views(RecordId id, std::vector<GroupView>& out) const override;
    std::optional<std::uint64_t> unchanged_mark(RecordId id) const override;
    std::optional<std::uint64_t> variables_mark() const override;
    std::optional<std::uint64_t> tables_mark() const override { return table_generation_; }
    std::string type(RecordId id) const override;
    std::string handle(RecordId id) const override;
    void replace_groups(RecordId id, GroupList groups) override;
    bool is_live(RecordId id) const override;

    std::optional<RecordId> first_entity() const override;
    std::optional<RecordId> next_entity(RecordId id) const override;
    std::optional<RecordId> last_entity() const override;
    RecordId append_entity(GroupList groups) override;
    RecordId append_entity_view(std::span<const GroupView> groups) override;
    std::optional<RecordId> find_by_handle(std::string_view handle) const override;
    void erase_entity(RecordId id) override;

    std::optional<RecordId> find_table_record(std::string_view table, std::string_view name) const override;
    std::vector<RecordId> table_records(std::string_view table) const override;
    std::string record_name(RecordId id) const override;
    RecordId append_table_record(std::string_view table, GroupList groups) override;

    void settle() const override { spelling_.settle(*s_); }

    // The file as save() would write it.
    std::string to_bytes() const;

private:
    // The record of a header variable, by its name in any case.
    std::optional<RecordId> header_id(std::string_view name) const;
    const dxf::Record& record(RecordId id) const;
    bool subclassed() const;
    bool entity_handles() const;
    bool table_handles(const dxf::Table* table) const;
    // A handle new to the drawing, with $HANDSEED raised past it.
    std::string take_handle();
    std::uint64_t take_handle_number();
    const std::string& model_space_owner(std::span<const GroupView> groups) const;
    RecordId add_record(std::uint16_t section, std::uint32_t at, GroupList groups);
    // New records are spelt into their bytes at once, or kept to be spelt
    // (see PendingSpelling); the views need only last the call.
    RecordId add_spelt_record(std::uint16_t section, std::uint32_t at, std::span<const GroupView> groups);
    // A new entity with reals as numbers is put in its form where it is
    // spelt, off this thread; `handle` is the form's, as a number.
    RecordId add_pending_entity(std::uint16_t section, std::uint32_t at, std::span<const GroupView> groups,
                                const dxf::RecordForm& form, std::uint64_t handle);
    RecordId new_added_record(std::string_view type);
    void spell_record(dxf::Record& added, std::span<const GroupView> groups);
    void set_groups(RecordId id, dxf::EditedRecord edited);
    // Keeps the handle index and the handle allocator in step with the
    // record's groups.
    void note_handle(RecordId id, const GroupList& groups);
    template <class G>
    void note_handle(RecordId id, std::span<const G> groups);
    // The same for a handle known as a number (kNoHandle: none).
    void set_handle(RecordId id, std::uint64_t handle);
    void tables_changed();
    void forget_cached_forms();
    std::uint16_t ensure_section(std::string_view upper_name);
    dxf::Table& ensure_table(const std::string& upper_name);
    std::uint32_t table_insert_position(const dxf::Table& table) const;

    std::unique_ptr<dxf::Store> s_;
    // A file read without a HEADER counts as R12 also once a variable has
    // given it one.
    bool read_with_header_;
    // Tells this drawing from every other in this process, for answers kept
    // beside it (find_table_record).
    std::uint64_t serial_;
    // Changes whenever a record other than an entity may have changed; its
    // values are unique in the process (see unchanged_mark).
    std::uint64_t table_generation_;
    // The same, moved on also when a header variable is set (the handle
    // seed excepted: see variables_mark).
    std::uint64_t variables_generation_;
    // handle -> record; built once more handles are asked for than
    // kScannedHandles, which are found by walking the records
    mutable std::optional<std::unordered_map<std::uint64_t, RecordId>> by_handle_;
    static constexpr std::size_t kScannedHandles = 8;
    mutable std::vector<std::pair<std::uint64_t, RecordId>> scanned_handles_;
    mutable std::size_t handle_walks_ = 0;
    std::string last_polyline_;  // owner of VERTEX and SEQEND appended after it

    // What every new entity asks, kept until a header variable or a table
    // record changes.
    mutable std::optional<bool> subclassed_;
    mutable std::optional<bool> entity_handles_;
    mutable std::optional<std::string> space_owner_[2];  // model, paper
    std::optional<RecordId> handseed_;  // the $HANDSEED record, once take_handle wrote it
    std::vector<GroupView> formed_;    // reused while a new entity is formed
    dxf::RecordForm entity_form_;      // the same
    std::string binary_spelling_;      // reused while a new binary record is spelt
    // Names of the records asked for, and the groups of header variables,
    // table records and objects as read from the file (asked for again and
    // again, and few beside the entities), until the record changes.
    mutable std::unordered_map<RecordId, std::string> names_;
    mutable std::unordered_map<RecordId, GroupList> kept_groups_;
    const GroupList* kept_groups(RecordId id) const;
    // The groups of a header variable's record, its 9 group first; null
    // when the header lacks it.
    const GroupList* header_record(std::string_view name) const;
    // New entities spelt on another thread; a record is spelt before its
    // bytes are read.  Last, so that it waits for its thread first.
    mutable dxf::PendingSpelling spelling_;
    void spelt(const dxf::Record& r) const {
        if (r.pending) spelling_.settle(*s_);
    }
};

}  // namespace qrv::dxf
