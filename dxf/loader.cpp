// Splits the file's tags into sections and records and indexes what the
// drawing looks up by name or handle.  Record contents stay in the source
// bytes; only the few groups the indexes need are looked at here.
#include "dxf/store.h"
#include "dxf/tag_scan.h"
#include "dxf/writer.h"

#include <algorithm>

namespace qrv::dxf {

namespace {

TagStyle detect_style(std::string_view bytes) {
    TagStyle style;
    style.encoding = detect_encoding(bytes);
    if (style.encoding != Encoding::Ascii) return style;
    auto nl = bytes.find('\n');
    style.crlf = nl != std::string_view::npos && nl > 0 && bytes[nl - 1] == '\r';
    style.padded_codes = !bytes.empty() && bytes[0] == ' ';
    return style;
}

class Loader {
public:
    Loader(Store& store, LoadOptions options)
        : s_(store), reader_(store.source, store.path, options.parallel_from, options.threads) {
        // Records are found by their texts (types, names, handles); a binary
        // file's numbers are read when a record is asked for.
        reader_.leave_numbers_unspelt();
    }

    void run() {
        if (s_.style.encoding != Encoding::Ascii) keep_sentinel();
        RawTag tag;
        if (!reader_.next(tag)) throw DxfError(s_.path, 1, "not a DXF file (it is empty)");
        if (tag.code != 0 && tag.code != 999) reader_.fail(tag, "not a DXF file (it does not start with a group code 0)");
        do {
            if (!on_tag(tag)) break;
        } while (reader_.next(tag));
        if (naming_section_) fail_unnamed(nullptr);
        if (section_ && !s_.sections[*section_].closed)
            reader_.fail_at_end("the file ends inside " + section_described() + ": no ENDSEC");
        finish_record(s_.source.size());
        if (!saw_eof_) add_missing_eof();
        if (reader_.key_tags_only() && reader_.saw_subclass_markers()) s_.seen_subclass_markers = true;
        if (auto seed = s_.header_vars.find("$HANDSEED"); seed != s_.header_vars.end())
            if (seed_) s_.handles.saw_seed(*seed_);
    }

private:
    // False once the rest of the file belongs to the EOF record.
    bool on_tag(const RawTag& tag) {
        if (tag.code == 100) s_.seen_subclass_markers = true;
        bool in_section = section_ && !s_.sections[*section_].closed;
        if (!in_section) return on_outside_tag(tag);

        if (naming_section_ && tag.code != 2 && tag.code != 999) fail_unnamed(&tag);
        if (tag.code == 0) {
            // Structure words are read as some writers pad them.
            std::string_view word = trim_blanks(tag.value);
            if (word == "ENDSEC") {
                start_record(tag, *section_);
                s_.sections[*section_].closed = true;
                return true;
            }
            if (word == "SECTION" || word == "EOF")
                reader_.fail(tag, section_described() + " has no ENDSEC before this " + std::string(tag.value));
            start_record(tag, *section_);
            return true;
        }
        if (tag.code == 9 && in_header_) {
            start_record(tag, *section_);
            return true;
        }
        on_record_tag(tag);
        return true;
    }

    bool on_outside_tag(const RawTag& tag) {
        std::string_view word = tag.code == 0 ? trim_blanks(tag.value) : std::string_view();
        if (word == "SECTION") {
            section_ = new_section();
            section_line_ = tag.line;
            in_header_ = false;
            start_record(tag, *section_);
            naming_section_ = true;
            return true;
        }
        if (word == "EOF") {
            start_record(tag, new_section());
            saw_eof_ = true;
            return false;
        }
        if (tag.code == 0) reader_.fail(tag, "expected SECTION or EOF, found " + std::string(tag.value));
        // Comments between sections stay with what precedes them.
        if (!open_) start_record(tag, new_section());
        return true;
    }

    // The binary file's first bytes are no tag; they stay as they are.
    void keep_sentinel() {
        Record r;
        r.size = std::uint32_t(kBinarySentinel.size());
        r.section = new_section();
        r.type = s_.intern_type("");
        s_.sections[r.section].records.push_back(s_.add_record(std::move(r)));
    }

    // A SECTION must be named by the group right after it; what stands there
    // instead is what the user has to look for.
    [[noreturn]] void fail_unnamed(const RawTag* found) {
        std::string what = "the SECTION at line " + std::to_string(section_line_) + " has no name (no group 2 after it)";
        if (!found) reader_.fail_at_end(what + ": the file ends there");
        reader_.fail(*found, what + ": line " + std::to_string(found->line) + " holds group " +
                                 std::to_string(found->code) + " \"" + std::string(trim_blanks(found->value)) + "\"");
    }

    // A file whose sections are all complete but whose final 0 EOF is
    // missing (some writers stop there) is whole in all but that tag: it is
    // read, and the EOF is added so that every save gives a complete file.
    void add_missing_eof() {
        std::string spelt;
        encode_group(s_.style, Group{0, "EOF"}, spelt);
        Record r;
        r.begin = s_.added.add(spelt);
        r.size = std::uint32_t(spelt.size());
        r.added = true;
        r.type = s_.intern_type("EOF");
        r.section = new_section();
        RecordId id = s_.add_record(std::move(r));
        s_.sections[s_.records[id].section].records.push_back(id);
        s_.added_eof = id;
        s_.warnings.push_back("the file has no final 0 EOF; read as complete, and saved with it");
    }

    std::string section_described() const {
        std::string text = "section " + s_.sections[*section_].name;
        if (section_line_ > 0) text += " (from line " + std::to_string(section_line_) + ")";
        return text;
    }

    std::uint16_t new_section() {
        if (s_.sections.size() >= 0xFFFF) throw DxfError(s_.path, 0, "too many sections");
        s_.sections.emplace_back();
        s_.order.push_back(std::uint16_t(s_.sections.size() - 1));
        return std::uint16_t(s_.sections.size() - 1);
    }

    void start_record(const RawTag& tag, std::uint16_t section) {
        finish_record(tag.begin);
        Record r;
        r.begin = tag.begin;
        r.section = section;
        r.type = s_.intern_type(tag.code == 0 ? tag.value : std::string_view("$"));
        auto& list = s_.sections[section].records;
        r.pos = std::uint32_t(list.size());
        RecordId id = s_.add_record(std::move(r));
        list.push_back(id);
        open_ = id;
        lead_code_ = tag.code;
        type_ = trim_blanks(s_.type_names[s_.records[id].type]);
        handle_code_ = (type_ == "DIMSTYLE") ? 105 : 5;
        has_handle_ = false;
        in_xdata_ = false;
        name_.clear();
        naming_section_ = false;

        if (tag.code == 9) {
            var_ = fold_case(tag.value);
            s_.header_vars.try_emplace(var_, id);
        } else if (in_tables_) {
            if (type_ == "TABLE") {
                table_ = nullptr;
            } else if (type_ == "ENDTAB") {
                if (table_) table_->end = id;
                table_ = nullptr;
            } else if (table_) {
                table_->entries.push_back(id);
            }
        }
    }

    void on_record_tag(const RawTag& tag) {
        if (!open_) return;
        if (tag.code >= 1000) {
            in_xdata_ = true;
            return;
        }
        if (naming_section_ && tag.code == 2) {
            auto& sec = s_.sections[*section_];
            sec.name = fold_case(trim_blanks(tag.value));
            naming_section_ = false;
            in_header_ = sec.name == "HEADER";
            in_tables_ = sec.name == "TABLES";
            if (sec.name == "ENTITIES" && !s_.entities) s_.entities = *section_;
            return;
        }
        if (lead_code_ == 9) {
            if (var_ == "$HANDSEED" && tag.code == 5) seed_ = parse_handle(tag.value).value_or(kNoHandle);
            return;
        }
        if (in_xdata_) return;
        if (tag.code == handle_code_ && !has_handle_ && type_ != "SECTION" && type_ != "ENDSEC") {
            has_handle_ = true;
            if (auto h = parse_handle(tag.value)) {
                s_.records[*open_].handle = *h;
                s_.handles.saw(*h);
                s_.seen_handles = true;
            }
            return;
        }
        if (tag.code == 2 && in_tables_ && name_.empty()) {
            name_ = tag.value;
            if (type_ == "TABLE") {
                auto [it, fresh] = s_.tables.try_emplace(fold_case(trim_blanks(name_)));
                if (fresh) {
                    it->second.head = *open_;
                    table_ = &it->second;
                }
            } else if (table_ && type_ != "ENDTAB") {
                table_->by_name.try_emplace(fold_case(name_), *open_);
            }
        }
    }

    void finish_record(std::uint64_t end) {
        if (!open_) return;
        Record& r = s_.records[*open_];
        if (end - r.begin > 0xFFFFFFFFu) throw DxfError(s_.path, 0, "a record larger than 4 GB");
        r.size = std::uint32_t(end - r.begin);
        open_.reset();
    }

    Store& s_;
    TagFeed reader_;
    std::optional<std::uint16_t> section_;
    long section_line_ = 0;
    bool in_header_ = false;
    bool in_tables_ = false;
    bool naming_section_ = false;
    std::optional<RecordId> open_;
    int lead_code_ = 0;
    std::string_view type_;  // in s_.type_names
    int handle_code_ = 5;
    bool has_handle_ = false;
    bool in_xdata_ = false;
    std::string var_;
    std::string name_;
    Table* table_ = nullptr;
    std::optional<std::uint64_t> seed_;
    bool saw_eof_ = false;
};

}  // namespace

std::unique_ptr<Store> load_store(ByteBuffer bytes, std::size_t size, std::filesystem::path path,
                                  LoadOptions options) {
    auto store = std::make_unique<Store>();
    store->path = std::move(path);
    store->storage = std::move(bytes);
    store->source = store->storage.view(size);
    store->style = detect_style(store->source);
    // Records run to some hundred bytes, and labelling a drawing adds as
    // many again; reserving keeps the record table from being copied (and
    // its new pages touched twice over) as it grows.  Untouched reserve
    // costs no memory.
    store->records.reserve(size / 32 + 16);
    Loader(*store, options).run();
    return store;
}

std::unique_ptr<Store> load_store(std::string_view bytes, std::filesystem::path path, LoadOptions options) {
    ByteBuffer copy(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.data());
    return load_store(std::move(copy), bytes.size(), std::move(path), options);
}

}  // namespace qrv::dxf
