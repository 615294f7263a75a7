/*
 * Builds a complete small host for each test and takes it down again: a temporary folder, a
 * session with one drawing, and the module attached to it. SetUp creates these in a fixed order
 * and keeps them in State, and the accessors and helpers reach them through state_, so they work
 * only between SetUp and TearDown. The settings record is a global that outlives a test, so SetUp
 * also clears it. Entities go into the drawing as lists of DXF groups and are read back as copies
 * of such lists.
 */
#include "tests/support/host_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/entity_lists.h"
#include "host/registry/registry.h"
#include "host/session.h"
#include "settings/settings_record.h"
#include "shell/host.h"

namespace qrv::test {

struct HostFixture::State {
    std::filesystem::path temp;
    std::unique_ptr<Session> session;
};

namespace {

std::filesystem::path make_temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so pattern holds the real
    // path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

std::string real_text(double value) { return dxf_real_text(value); }

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool same_type(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

void HostFixture::SetUp() {
    // The header keeps a plain pointer so that it need not show State.
    state_ = std::make_unique<State>().release();
    state_->temp = make_temp_dir();
    std::filesystem::create_directories(install_dir());
    // The link lets the dialogs find the real dcl files under a folder that belongs to the test.
    std::filesystem::create_directory_symlink(std::filesystem::path(QRV_SOURCE_DIR) / "dcl", install_dir() / "dcl");

    state_->session = std::make_unique<Session>();
    set_install_folder(*state_->session, install_dir());
    state_->session->open_drawing(dxf::Drawing::make_new(state_->temp / "Drawing1.dwg"));
    // This comes before the module is attached, so the module starts from an empty record and not
    // from the previous test's values.
    std::memset(&lqrv_cfg, 0, sizeof lqrv_cfg);
    // The drawing is already open here, so the functions can be defined in it.
    state_->session->attach_module(acrxEntryPoint, acrxGetApiVersion);
    state_->session->take_output();
}

void HostFixture::TearDown() {
    if (state_ == nullptr) return;
    // The session goes first, while the folder its drawing belongs to still exists.
    state_->session.reset();
    std::error_code ignored;
    // Removal deletes the dcl link itself and does not follow it, so the source files stay. With
    // the error code a failure here does not throw.
    std::filesystem::remove_all(state_->temp, ignored);
    // Takes back the ownership that SetUp released, and frees State when the function ends.
    std::unique_ptr<State> owned(state_);
    state_ = nullptr;
}

Session& HostFixture::session() { return *state_->session; }
dxf::Drawing& HostFixture::drawing() { return state_->session->drawing(); }
const std::filesystem::path& HostFixture::temp_dir() const { return state_->temp; }
std::filesystem::path HostFixture::install_dir() const { return state_->temp / "install"; }

void HostFixture::answers(std::vector<std::string> lines) {
    session().set_answers(answers_from_list(std::move(lines), "answers"));
}

bool HostFixture::command(std::string_view line) { return session().run_command_line(line); }
std::string HostFixture::output() { return session().take_output(); }
const std::vector<std::string>& HostFixture::alerts() { return session().alerts(); }

std::vector<dxf::GroupList> HostFixture::entities(std::string_view type) {
    std::vector<dxf::GroupList> found;
    for (auto id = drawing().first_entity(); id; id = drawing().next_entity(*id)) {
        if (same_type(drawing().type(*id), type)) found.push_back(drawing().groups(*id));
    }
    return found;
}

// Gives the first group with the code. An absent group and an empty one both give an empty text.
std::string HostFixture::group(const dxf::GroupList& groups, int code) {
    for (const dxf::Group& g : groups) {
        if (g.code == code) return g.value;
    }
    return "";
}

// An absent group reads as 0.0, so a test that expects zero does not prove the group is there.
double HostFixture::number(const dxf::GroupList& groups, int code) {
    const std::string text = group(groups, code);
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

dxf::RecordId HostFixture::add_entity(dxf::GroupList groups) { return drawing().append_entity(std::move(groups)); }

// Codes 10, 20 and 30 are the start point, 11, 21 and 31 the end point, both at height zero.
dxf::RecordId HostFixture::add_line(double x1, double y1, double x2, double y2, std::string_view layer) {
    return add_entity({{0, "LINE"},
                       {8, std::string(layer)},
                       {10, real_text(x1)},
                       {20, real_text(y1)},
                       {30, "0.0"},
                       {11, real_text(x2)},
                       {21, real_text(y2)},
                       {31, "0.0"}});
}

// Code 90 holds the number of points, and 70 is 1 for a closed outline. The points follow as
// repeated pairs of 10 and 20, so their order in the list matters, and group() finds only the
// first.
dxf::RecordId HostFixture::add_lwpolyline(const std::vector<std::pair<double, double>>& points, bool closed,
                                     std::string_view layer) {
    dxf::GroupList groups{{0, "LWPOLYLINE"},
                     {8, std::string(layer)},
                     {90, std::to_string(points.size())},
                     {70, closed ? "1" : "0"}};
    for (const auto& [x, y] : points) {
        groups.push_back({10, real_text(x)});
        groups.push_back({20, real_text(y)});
    }
    return add_entity(std::move(groups));
}

}  // namespace qrv::test
