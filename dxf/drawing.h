// drawing.h - one open drawing: a database of records, each a list of DXF
// groups, read from and written back to a DXF file without loss.
//
// Groups are held in their DXF form: a code and the value text as it stands
// in the file (angles in degrees, points as separate x/y/z groups).  The
// host interface layer (entity_lists) turns them into result-buffer lists
// with radians and 3-D points, and back.
//
// Record ids are stable for the life of the drawing: appending records never
// invalidates an id, so an entity name handed to the module stays valid.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/real_text.h"

namespace qrv::dxf {

struct Group {
    int code = 0;
    std::string value;  // value text as written in the file (no line ending)

    bool operator==(const Group&) const = default;
};
using GroupList = std::vector<Group>;

// A group whose value text someone else keeps.  `checked`: the value is
// known to fit its code (a finite number the host spelt itself), so that it
// need not be read again to be checked.  With `is_real` the value is the
// finite number `real`, not yet spelt (value is empty): a drawing that takes
// the group spells it as its file spells reals, when it likes.
struct GroupView {
    int code = 0;
    std::string_view value;
    bool checked = false;
    bool is_real = false;
    double real = 0.0;
};

using RecordId = std::uint32_t;

// A file that cannot be read as a drawing: names the file and the line.
class DxfError : public std::runtime_error {
public:
    DxfError(std::filesystem::path file, long line, const std::string& what);
    const std::filesystem::path& file() const { return file_; }
    long line() const { return line_; }

private:
    std::filesystem::path file_;
    long line_;
};

// A drawing that can take no new record: every handle it could give one is
// in use or past the largest a handle can be.
class OutOfHandles : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Drawing {
public:
    virtual ~Drawing() = default;

    // Finishes work the drawing put off (new records not yet spelt in the
    // file's form).  Reading a drawing from several threads is safe once
    // this has returned, until it next changes.
    virtual void settle() const {}

    // A new AC1015 drawing: layer 0, text style Standard, the usual header.
    static std::unique_ptr<Drawing> make_new(std::filesystem::path path);
    // Reads an ASCII or binary DXF file; throws DxfError.  What every drawing
    // has and the file lacks (layer 0, the text style Standard, the linetype
    // Continuous, the application ACAD) is supplied, and written only when
    // the drawing is saved with changes.
    static std::unique_ptr<Drawing> read(const std::filesystem::path& path);

    // Writes the drawing to path through a temporary file beside it that is
    // renamed into place; throws std::runtime_error (nothing is left behind).
    virtual void save(const std::filesystem::path& path) = 0;

    // Changed since it was opened or last saved.
    virtual bool has_unsaved_changes() const = 0;
    // What the reader noticed about the file and read all the same.
    virtual std::vector<std::string> warnings() const { return {}; }

    virtual const std::filesystem::path& path() const = 0;
    virtual void set_path(std::filesystem::path path) = 0;
    // $ACADVER, e.g. "AC1015"; "AC1009" for R12 and for files without a header.
    virtual std::string version() const = 0;

    // ---- header variables (name with its '$', compared ignoring case) ----
    // The groups that follow the variable's 9 group; nullopt when absent.
    virtual std::optional<GroupList> header_var(std::string_view name) const = 0;
    // The first of those groups, for the many variables that have one;
    // nullopt when absent or when it has none.
    virtual std::optional<Group> header_first(std::string_view name) const {
        auto groups = header_var(name);
        if (!groups || groups->empty()) return std::nullopt;
        return std::move(groups->front());
    }
    // Replaces (or adds) the variable's groups.
    virtual void set_header_var(std::string_view name, GroupList groups) = 0;

    // ---- records ----
    // The record's groups from its 0 group on, xdata included.
    virtual GroupList groups(RecordId id) const = 0;
    // Calls visit(code, value) for each of the groups that groups() gives,
    // without making them a list; a value lasts its call.
    virtual void visit_groups(RecordId id, const std::function<void(int, std::string_view)>& visit) const {
        for (const Group& group : groups(id)) visit(group.code, group.value);
    }
    // A mark that stays the same while the record's groups do, and that no
    // other drawing gives, so that what is made of them can be kept; nullopt
    // when the drawing does not tell (as for entities, which are many).
    virtual std::optional<std::uint64_t> unchanged_mark(RecordId) const { return std::nullopt; }
    // A mark that stays the same while the header variables and the table
    // records do, and that no other drawing gives; nullopt when the drawing
    // does not tell.  $HANDSEED, which moves on with every record made, is
    // the one variable it leaves out.
    virtual std::optional<std::uint64_t> variables_mark() const { return std::nullopt; }
    // The same for the table records alone (and the other records outside
    // the header and the entities): it stays as it was when a header
    // variable is set.
    virtual std::optional<std::uint64_t> tables_mark() const { return std::nullopt; }
    // Views of the groups that groups() gives, put in `out`; they last
    // until the drawing changes or this is asked again on the same thread.
    // A real may come as its number (`is_real`), not as its text.
    virtual void group_views(RecordId id, std::vector<GroupView>& out) const {
        static thread_local GroupList kept;
        kept = groups(id);
        out.clear();
        for (const Group& group : kept) out.push_back({group.code, group.value});
    }
    // The record's type, its 0 group's value ("LINE", "LAYER", ...).
    virtual std::string type(RecordId id) const = 0;
    // The record's handle (group 5, or 105 for DIMSTYLE); empty when none.
    virtual std::string handle(RecordId id) const = 0;
    // Replaces the record's groups; the 0 group must stay the same type.
    // Groups whose code and value equal the old ones keep their text.
    virtual void replace_groups(RecordId id, GroupList groups) = 0;
    virtual bool is_live(RecordId id) const = 0;

    // ---- entities of model and paper space, in database order ----
    // (sub-entities VERTEX and SEQEND included)
    virtual std::optional<RecordId> first_entity() const = 0;
    virtual std::optional<RecordId> next_entity(RecordId id) const = 0;
    virtual std::optional<RecordId> last_entity() const = 0;
    // Appends an entity at the end of model space.  `groups` starts with the
    // 0 group and holds the entity's own groups (layer 8 and the type's data
    // groups) with or without subclass markers and handle; the drawing adds
    // the handle, owner and subclass markers in the form its version needs.
    // Throws OutOfHandles when no handle is left.
    virtual RecordId append_entity(GroupList groups) = 0;
    // The same for groups whose texts the caller keeps: entities are made by
    // the thousand, and a string per group is most of their cost.
    virtual RecordId append_entity_view(std::span<const GroupView> groups) {
        GroupList copy;
        copy.reserve(groups.size());
        for (const GroupView& g : groups) {
            char real[kRealTextSize];
            copy.push_back({g.code, g.is_real ? std::string(real, spell_real(g.real, real)) : std::string(g.value)});
        }
        return append_entity(std::move(copy));
    }
    virtual std::optional<RecordId> find_by_handle(std::string_view handle) const = 0;
    // Takes an entity out of the drawing: the walks above pass over it, its
    // handle finds nothing and it is not saved.  Its id stays unused.  An
    // old-style polyline's VERTEX and SEQEND records are entities of their own.
    virtual void erase_entity(RecordId id) = 0;

    // ---- symbol tables (table and record names compared ignoring case) ----
    virtual std::optional<RecordId> find_table_record(std::string_view table,
                                                      std::string_view name) const = 0;
    virtual std::vector<RecordId> table_records(std::string_view table) const = 0;
    // The record's name (its 2 group) as the record spells it; "" when it
    // has none.
    virtual std::string record_name(RecordId id) const {
        for (const Group& group : groups(id)) {
            if (group.code == 2) return group.value;
        }
        return {};
    }
    // Adds a record (groups from the 0 group on, e.g. 0 LAYER, 2 name, 70, 62,
    // 6); the drawing adds handle, owner, subclass markers and the table's
    // record count.  Creates the table when the file had none.  Throws
    // OutOfHandles when no handle is left.
    virtual RecordId append_table_record(std::string_view table, GroupList groups) = 0;
};

}  // namespace qrv::dxf
