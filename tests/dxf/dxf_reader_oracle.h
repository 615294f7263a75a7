// dxf_reader_oracle.h - what must hold for any bytes given to the reader;
// shared by the fuzz target and the test that replays the inputs that once
// broke it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dxf/file_drawing.h"
#include "dxf/store.h"
#include "dxf/writer.h"

namespace qrv::test {

struct ReadOutcome {
    std::unique_ptr<dxf::Store> store;
    std::string error;
    long line = 0;
};

inline ReadOutcome read_bytes(std::string_view bytes, std::size_t parallel_from) {
    ReadOutcome out;
    try {
        // Three parts: enough for parts that start at every kind of line.
        out.store = dxf::load_store(bytes, "input.dxf", {.parallel_from = parallel_from, .threads = 3});
    } catch (const dxf::DxfError& e) {
        out.error = e.what();
        out.line = e.line();
    }
    return out;
}

// Empty when all is well, else what went wrong.  Crashes and reads past
// the input are for the sanitizers to find.
inline std::string check_reader(std::string_view bytes) {
    ReadOutcome whole = read_bytes(bytes, SIZE_MAX);
    ReadOutcome parts = read_bytes(bytes, 0);
    if (whole.error != parts.error) return "reading in parts differs: [" + whole.error + "] [" + parts.error + "]";
    if (!whole.store) return {};

    // A file without its final EOF is saved with it.
    auto as_read = [bytes](const dxf::Store& store, const std::string& written) {
        if (!store.added_eof) return written == bytes;
        std::string_view rest = std::string_view(written).substr(std::min(bytes.size(), written.size()));
        if (!rest.empty() && rest.front() == '\r') rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
        return written.starts_with(bytes) && rest == store.bytes(store.records[*store.added_eof]);
    };
    std::string written;
    dxf::write_store(*whole.store, written);
    if (!as_read(*whole.store, written)) return "saved unchanged, the bytes differ";
    written.clear();
    dxf::write_store(*parts.store, written);
    if (!as_read(*parts.store, written)) return "read in parts and saved unchanged, the bytes differ";

    // Everything the host may ask of it, then additions.
    dxf::DxfDrawing d(std::move(whole.store));
    (void)d.version();
    (void)d.header_var("$HANDSEED");
    for (auto id = d.first_entity(); id; id = d.next_entity(*id)) {
        auto groups = d.groups(*id);
        if (groups.empty() || groups[0].code != 0) return "an entity without its 0 group";
        (void)d.handle(*id);
        d.replace_groups(*id, groups);
    }
    for (dxf::RecordId id : d.table_records("LAYER")) (void)d.groups(id);
    d.append_table_record("APPID", {{0, "APPID"}, {2, "LABEL_QRV"}, {70, "0"}});
    d.append_table_record("LAYER", {{0, "LAYER"}, {2, "L"}, {70, "0"}, {62, "7"}, {1001, "LABEL_QRV"}, {1000, "x"}});
    auto text = d.append_entity({{0, "TEXT"}, {8, "L"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "1"}, {1, "t"}, {73, "2"}});
    if (!d.find_by_handle(d.handle(text)) && !d.handle(text).empty()) return "the new text is not found by its handle";
    d.set_header_var("$CLAYER", {{8, "L"}});
    std::string changed = d.to_bytes();
    ReadOutcome again = read_bytes(changed, SIZE_MAX);
    if (!again.store) return "what was written cannot be read back: " + again.error;
    return {};
}

}  // namespace qrv::test
