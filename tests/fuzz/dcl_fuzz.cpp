// libFuzzer target: dialog definition files, parsed and resolved.
//
// The bytes up to the first NUL are main.dcl; what follows, cut at the next
// NULs, is written beside it as a.dcl and b.dcl, so that @include lines
// can name real files (main.dcl itself included).  A fault must come as a
// DclError; anything else escaping, a crash or a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/dialog/dcl_model.h"
#include "host/dialog/dcl_parser.h"
#include "host/dialog/dcl_resolver.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qrv-fuzz-dcl-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        return std::filesystem::path(pattern);
    }();
    return path;
}

struct RemoveFolder {
    ~RemoveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
} remove_folder;

std::string_view next_part(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

// Writes the file unless it already holds the text: most inputs change only
// main.dcl, and writing files is most of the time a run takes.
void write_file(const std::filesystem::path& path, std::string_view text) {
    static std::map<std::filesystem::path, std::string> written;
    auto [it, added] = written.try_emplace(path);
    if (!added && it->second == text) return;
    it->second = text;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view main = next_part(rest);
    write_file(folder() / "main.dcl", main);
    write_file(folder() / "a.dcl", next_part(rest));
    write_file(folder() / "b.dcl", next_part(rest));
    const std::string file = (folder() / "main.dcl").string();
    try {
        qrv::parse_dcl(main, file);
    } catch (const qrv::DclError&) {
    }
    try {
        qrv::load_dcl_text(main, file);
    } catch (const qrv::DclError&) {
    }
    return 0;
}
