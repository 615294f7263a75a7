// host_fixture.h - a live stand-in host with the module linked in, for tests
// that drive the module through the host interface.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"
#include "host/session.h"

namespace qrv::test {

// Each test gets a fresh Session holding one new drawing (named
// Drawing1.dwg in a fresh temporary folder, which is also the installation
// folder's parent: see install_dir()), with the statically linked module
// attached (kInitAppMsg and kLoadDwgMsg sent) and lqrv_cfg zero-filled.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Session& session();
    dxf::Drawing& drawing();

    // A fresh temporary folder of this test, removed afterwards.
    const std::filesystem::path& temp_dir() const;
    // The installation folder the registry stand-in names: it holds dcl/
    // with the project's dialog files.
    std::filesystem::path install_dir() const;

    // Answers for the prompts that follow, as lines of a script.
    void answers(std::vector<std::string> lines);
    // One line at the command prompt, e.g. (c_selqrv "Auto"); false when rejected.
    bool command(std::string_view line);
    // Command-line text printed since the last call.
    std::string output();
    const std::vector<std::string>& alerts();

    // The groups of every entity of the given type (ignoring case), in
    // database order.
    std::vector<dxf::GroupList> entities(std::string_view type);
    // Value text of the first group with the code, or "" when absent.
    static std::string group(const dxf::GroupList& groups, int code);
    static double number(const dxf::GroupList& groups, int code);

    // Adds an entity from DXF-form groups and returns its record id.
    dxf::RecordId add_entity(dxf::GroupList groups);
    dxf::RecordId add_line(double x1, double y1, double x2, double y2, std::string_view layer = "0");
    dxf::RecordId add_lwpolyline(const std::vector<std::pair<double, double>>& points, bool closed = false,
                            std::string_view layer = "0");

private:
    struct State;
    State* state_ = nullptr;
};

}  // namespace qrv::test
