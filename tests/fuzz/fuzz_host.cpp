/*
 * Builds the live session that a fuzz target drives and cuts raw input bytes into answer lines.
 * The first host made in a process also makes the temporary folder, and later hosts share it,
 * while each host gets its own session, drawing and plan. The constructor names the install folder
 * and fills the drawing before it attaches the module. A target then hands over its lines through
 * answers() and runs prompts or commands on the session.
 */
#include "tests/fuzz/fuzz_host.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "dxf/drawing.h"
#include "host/entity_lists.h"
#include "host/registry/registry.h"
#include "settings/settings_record.h"
#include "shell/host.h"

namespace qrv::fuzz {

namespace {

// The process's temporary folder, removed when the process ends normally.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and path_
        // is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "qrv-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        std::filesystem::create_directories(install());
        std::filesystem::create_directory_symlink(std::filesystem::path(QRV_SOURCE_DIR) / "dcl", install() / "dcl");
    }
    ~TempFolder() {
        std::error_code ignored;
        // remove_all does not follow symbolic links, so the "dcl" link goes and the project's
        // dialog files stay. The error_code form keeps a failed removal from throwing out of a
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path install() const { return path_ / "install"; }

private:
    std::filesystem::path path_;
};

const TempFolder& temp_folder() {
    static const TempFolder folder;
    return folder;
}

dxf::GroupList line(double x1, double y1, double x2, double y2) {
    return {{0, "LINE"},
            {8, "0"},
            {10, dxf_real_text(x1)},
            {20, dxf_real_text(y1)},
            {30, "0.0"},
            {11, dxf_real_text(x2)},
            {21, dxf_real_text(y2)},
            {31, "0.0"}};
}

void add_plan(dxf::Drawing& drawing) {
    drawing.append_entity(line(0, 0, 10, 0));
    drawing.append_entity(line(10, 0, 10, 3));
    drawing.append_entity(line(0, 5, 10, 5));
    // Group 70 = 1 closes the three-vertex outline, and the bulge 0.5 after the first vertex bends
    // the side from (20,0) to (30,0), so the plan has an arc segment too.
    drawing.append_entity({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"}, {10, "20"}, {20, "0"},
                           {42, "0.5"}, {10, "30"}, {20, "0"}, {10, "30"}, {20, "8"}});
    drawing.append_entity({{0, "CIRCLE"}, {8, "0"}, {10, "50"}, {20, "50"}, {30, "0"}, {40, "10"}});
    drawing.append_entity({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "20"}, {30, "0"}, {40, "2"}, {1, "ABC"}});
}

}  // namespace

FuzzHost::FuzzHost() : session_(std::make_unique<Session>()) {
    const TempFolder& folder = temp_folder();
    set_install_folder(*session_, folder.install());
    session_->open_drawing(dxf::Drawing::make_new(folder.path() / "Drawing1.dwg"));
    add_plan(session_->drawing());
    // The record is a global that outlives the session; left as it was, settings from one input
    // would reach the next and a finding might not replay alone.
    std::memset(&lqrv_cfg, 0, sizeof lqrv_cfg);
    session_->attach_module(acrxEntryPoint, acrxGetApiVersion);
}

FuzzHost::~FuzzHost() = default;

void FuzzHost::answers(std::vector<std::string> lines) {
    session_->set_answers(answers_from_list(std::move(lines), "fuzz"));
}

// Empty lines are kept but a final '\n' adds none: "a\n\nb\n" gives "a", "" and "b", and empty
// input gives no lines at all.
std::vector<std::string> lines_of(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        lines.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace qrv::fuzz
