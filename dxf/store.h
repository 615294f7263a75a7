// store.h - the records of one DXF file, kept as spans of the file's
// bytes until something asks for or changes their groups.
//
// Every byte of the file belongs to exactly one record, and the sections
// list the records in file order, so writing the records back in that order
// gives the file back.  A record that was changed (or made) holds its
// groups, and for each group that is still as read, the bytes it came from.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/drawing.h"
#include "dxf/added_bytes.h"
#include "dxf/byte_buffer.h"
#include "dxf/handles.h"
#include "dxf/tag_reader.h"

namespace qrv::dxf {

struct ByteSpan {
    std::uint64_t begin = 0;
    std::uint32_t size = 0;  // 0: no source bytes
};

struct EditedRecord {
    GroupList groups;
    std::vector<ByteSpan> sources;  // parallel to groups
};

// A large drawing has millions of records, so a record is kept small:
// its flags share a word with its place, and its edited groups are kept
// beside the records.
struct Record {
    std::uint64_t begin : 61 = 0;  // the record's bytes in the source
    std::uint64_t live : 1 = 1;
    std::uint64_t added : 1 = 0;    // begin is a place in Store::added, not in the source
    std::uint64_t pending : 1 = 0;  // added, with its bytes not yet spelt (see PendingSpelling)
    std::uint64_t handle = kNoHandle;
    std::uint32_t size = 0;
    std::uint32_t pos = 0;     // index in its section's records
    std::uint32_t edited = 0;  // 1 + index in Store::edits; 0: the source bytes are the record
    std::uint16_t type = 0;    // index in Store::type_names
    std::uint16_t section = 0; // index in Store::sections
};
static_assert(sizeof(Record) == 32);

// A section of the file, its SECTION record first and its ENDSEC record
// last.  Tags outside any section (comments before the first, the EOF
// record and whatever follows it) sit in sections without a name.
struct Section {
    std::string name;  // upper case: HEADER, TABLES, ENTITIES, ...
    std::vector<RecordId> records;
    bool closed = false;  // has its ENDSEC record
};

// Names compared ignoring (ASCII) case.
std::string fold_case(std::string_view name);
// Whether name folds to `folded` (a name already folded), without the copy.
bool folds_to(std::string_view name, std::string_view folded);

using NameIndex = std::unordered_map<std::string, RecordId>;

struct Table {
    RecordId head = 0;                 // the TABLE record
    std::optional<RecordId> end;       // the ENDTAB record
    std::vector<RecordId> entries;
    NameIndex by_name;                 // folded name -> first record of that name
};

// How new groups are spelt in this file.
struct TagStyle {
    Encoding encoding = Encoding::Ascii;
    bool crlf = false;          // line endings
    bool padded_codes = true;   // group codes right-aligned in three columns
};

struct Store {
    std::filesystem::path path;
    ByteBuffer storage;
    std::string_view source;  // the file's bytes, in storage
    TagStyle style;
    AddedBytes added;  // the bytes of records made since (see Record::added)

    std::vector<Record> records;
    std::deque<EditedRecord> edits;  // the groups of edited records (see Record::edited)
    std::vector<Section> sections;
    std::vector<std::uint16_t> order;  // sections in file order
    std::deque<std::string> type_names;  // a deque: the index keeps views of them
    std::unordered_map<std::string_view, std::uint16_t> type_index;
    std::uint16_t last_type = 0;

    NameIndex header_vars;                     // folded "$NAME" -> record
    std::unordered_map<std::string, Table> tables;  // folded table name
    std::optional<std::uint16_t> entities;     // the ENTITIES section
    bool seen_subclass_markers = false;        // any 100 group in the file
    bool seen_handles = false;                 // any record with a handle
    HandleAllocator handles;

    // Things the reader noticed that the user should hear of (a missing
    // final EOF); the file was read all the same.
    std::vector<std::string> warnings;
    // The EOF record the reader added to a file that lacked one.
    std::optional<RecordId> added_eof;
    // Goes up with every change of a record; at the values it had when the
    // drawing was opened and when it was last saved, the source bytes (with
    // an added EOF) are the drawing.
    std::uint64_t revision = 0;
    std::uint64_t opened_revision = 0;
    std::uint64_t saved_revision = 0;
    bool unchanged_since_opened() const { return revision == opened_revision; }

    std::uint16_t intern_type(std::string_view type);
    RecordId add_record(Record record);
    // Inserts a record into a section before position `at`, keeping the
    // positions of the records after it right.
    void insert_into_section(std::uint16_t section, std::uint32_t at, RecordId id);
    std::optional<std::uint16_t> find_section(std::string_view upper_name) const;

    // The bytes of a record that is not edited.
    std::string_view bytes(const Record& r) const {
        return r.added ? added.bytes(r.begin, r.size) : source.substr(r.begin, r.size);
    }
    // The record's tags, read again from its bytes (not its edited groups).
    // The tags of an added record say where they are in its block of
    // Store::added, not in the source.
    // With `real_texts` false a binary file's reals come as numbers only.
    template <class Visit>
    void for_each_source_tag(const Record& r, Visit visit, bool real_texts = true) const {
        const AddedBytes::InBlock at = r.added ? added.in_block(r.begin, r.size)
                                               : AddedBytes::InBlock{source.substr(0, r.begin + r.size), r.begin};
        if (style.encoding == Encoding::Ascii && at.start > 0) {
            for_each_known_ascii_tag(at.block, at.start, visit);
            return;
        }
        TagReader reader(at.block, &path, style.encoding, at.start, !r.added);
        if (!real_texts) reader.leave_reals_unspelt();
        RawTag tag;
        while (reader.next(tag)) visit(tag);
    }
    // The groups a record was given, or null when its bytes are the record.
    EditedRecord* edited(const Record& r) { return r.edited ? &edits[r.edited - 1] : nullptr; }
    const EditedRecord* edited(const Record& r) const { return r.edited ? &edits[r.edited - 1] : nullptr; }
    // Gives a record these groups in place of its bytes (or of the groups it
    // was given before).
    void set_edited(Record& r, EditedRecord groups);
    GroupList groups(const Record& r) const;
    // The groups with the source bytes of each (none for an added record:
    // its groups are spelt again as they were).
    EditedRecord editable(const Record& r) const;
};

// Reads the file's bytes into a store; throws DxfError.
// Large files are read by several threads (see TagFeed): from
// `parallel_from` bytes on, by `threads` of them (0: as many as helps).
struct LoadOptions {
    std::size_t parallel_from = std::size_t(8) << 20;
    unsigned threads = 0;
};
std::unique_ptr<Store> load_store(ByteBuffer bytes, std::size_t size, std::filesystem::path path,
                                  LoadOptions options = {});
std::unique_ptr<Store> load_store(std::string_view bytes, std::filesystem::path path, LoadOptions options = {});

}  // namespace qrv::dxf
