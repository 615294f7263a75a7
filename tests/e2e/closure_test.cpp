// qrv closure on lots labelled by qrv label: closures known by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::lwpolyline_groups;
using Strings = std::vector<std::string>;

// The value after "key": in a JSON report of one lot.
std::string json_value(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return "<none>";
    const std::size_t start = at + key.size() + 4;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

double json_number(const std::string& json, const std::string& key) { return std::stod(json_value(json, key)); }

class Closure : public QrvTest {
protected:
    // Labels the lot with the tiles given, then runs closure with --json.
    std::string close(const dxf::GroupList& lot, const Strings& tiles, const Strings& extra = {}) {
        drawing_with("lot.dxf", {lot});
        Strings label{"label", "lot.dxf", "-o", "labelled.dxf"};
        for (const std::string& tile : tiles) label.insert(label.end(), {"--tile", tile});
        const auto labelled = run_qrv(label, dir());
        EXPECT_EQ(labelled.exit_code, 0) << labelled.err;
        return run_closure("labelled.dxf", extra);
    }
    std::string run_closure(const std::string& drawing, const Strings& extra = {}) {
        Strings args{"closure", drawing, "--json", "closure.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        last_ = run_qrv(args, dir());
        return read_file(dir() / "closure.json");
    }
    ProcessResult last_;
};

TEST_F(Closure, SquareIsExactFromItsLabelsAndItsClosingSideFromTheGeometry) {
    const std::string json = close(lwpolyline_groups({{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}}, true), {});
    EXPECT_EQ(last_.exit_code, 0) << last_.out << last_.err;
    EXPECT_NE(last_.out.find(": 4 sides, 3 from labels, 1 from the geometry;"), std::string::npos) << last_.out;
    EXPECT_NE(last_.out.find("; exact; area 10000.000 from labels, 10000.000 drawn; passes\n"), std::string::npos)
        << last_.out;
    EXPECT_EQ(json_value(json, "precision"), "null");
    EXPECT_EQ(json_number(json, "perimeter"), 400.0);
    EXPECT_EQ(json_value(json, "passes"), "true");
}

TEST_F(Closure, BearingsRoundedToTenSecondsLeaveTheirMisclosure) {
    // A lot that returns to its first vertex, so that every side is
    // labelled; none of its bearings is a whole ten seconds.
    const std::vector<std::pair<double, double>> corners{{0, 0}, {100, 37}, {30, 80}, {0, 0}};
    const std::string json = close(lwpolyline_groups({{0, 0, 0}, {100, 37, 0}, {30, 80, 0}, {0, 0, 0}}), {});
    EXPECT_EQ(json_number(json, "sides_from_labels"), 3);
    // The walk with each bearing rounded to ten seconds and each distance
    // to the millimetre, as the labels write them.
    double x = 0, y = 0, perimeter = 0;
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const double dx = corners[k + 1].first - corners[k].first, dy = corners[k + 1].second - corners[k].second;
        double bearing = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
        if (bearing < 0) bearing += 360.0;
        const double rounded = std::round(bearing * 360.0) / 360.0;
        const double distance = std::round(std::hypot(dx, dy) * 1000.0) / 1000.0;
        x += distance * std::sin(rounded * std::numbers::pi / 180.0);
        y += distance * std::cos(rounded * std::numbers::pi / 180.0);
        perimeter += distance;
    }
    EXPECT_NEAR(json_number(json, "misclosure"), std::hypot(x, y), 1e-8);
    EXPECT_NEAR(json_number(json, "precision"), perimeter / std::hypot(x, y), 0.1);
    EXPECT_NEAR(json_number(json, "perimeter"), perimeter, 1e-6);
    EXPECT_GT(json_number(json, "misclosure"), 1e-4);  // not exact: the rounding shows
    // Asking for more than the rounding allows fails the lot.
    run_closure("labelled.dxf", {"--precision", "1000000"});
    EXPECT_EQ(last_.exit_code, 1) << last_.out;
    EXPECT_NE(last_.out.find("FAILS\nclosure: 1 lots, 0 passed, 1 failed; worst precision 1:"), std::string::npos)
        << last_.out;
    run_closure("labelled.dxf", {"--precision", "1000000", "--tolerance", "0.001"});
    EXPECT_EQ(last_.exit_code, 0) << last_.out;
}

TEST_F(Closure, DistancesInLinksAreWalkedInMetres) {
    // 100 m is 497.097 links; back in metres each side is 99.99999 m.
    const std::string json = close(lwpolyline_groups({{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, {0, 0, 0}}),
                                   {"s_unit=1"});
    EXPECT_EQ(json_number(json, "sides_from_labels"), 4);
    EXPECT_NEAR(json_number(json, "perimeter"), 4 * 497.097 * 0.201168, 1e-6);
    EXPECT_NEAR(json_number(json, "area_labels"), std::pow(497.097 * 0.201168, 2), 1e-4);
    EXPECT_EQ(json_value(json, "precision"), "null");
}

TEST_F(Closure, ASideInTheLineTableIsReadFromItsRow) {
    // The 5 m side goes to the line table; its row gives its values.
    const std::string json =
        close(lwpolyline_groups({{0, 0, 0}, {0, 50, 0}, {5, 50, 0}, {5, 0, 0}, {0, 0, 0}}), {"table_tg=1"});
    EXPECT_EQ(read_file(dir() / "labelled.dxf").find("\n5.000\n") != std::string::npos, true);
    EXPECT_EQ(json_number(json, "sides_from_labels"), 4);
    EXPECT_EQ(json_value(json, "precision"), "null");
    EXPECT_NEAR(json_number(json, "area_labels"), 250.0, 1e-9);
}

TEST_F(Closure, AStaleLabelIsTakenAtItsWordAndMarked) {
    drawing_with("lot.dxf", {lwpolyline_groups({{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}}, true)});
    ASSERT_EQ(run_qrv({"label", "lot.dxf", "-o", "labelled.dxf"}, dir()).exit_code, 0);
    // The far corner moved after labelling: the two labels beside it still
    // say 100 m due east and due south, so the lot closes on paper.
    const auto edit = script("edit.py", {"import sys, ezdxf", "doc = ezdxf.readfile(sys.argv[1])",
                                         "p = doc.modelspace().query('LWPOLYLINE')[0]",
                                         "p.set_points([(0, 0), (0, 100), (100.3, 100.2), (100, 0)])",
                                         "doc.saveas(sys.argv[2])"});
    ASSERT_EQ(run_program({"/usr/bin/python3", edit.string(), "labelled.dxf", "edited.dxf"}, dir()).exit_code, 0);
    const std::string json = run_closure("edited.dxf");
    EXPECT_NE(last_.out.find(": 4 sides, 3 from labels, 1 from the geometry, 2 from stale labels;"), std::string::npos)
        << last_.out;
    EXPECT_EQ(json_number(json, "stale_sides"), 2);
    EXPECT_EQ(json_value(json, "precision"), "null");
}

TEST_F(Closure, EveryLotOfTheExamplePlanCloses) {
    ASSERT_EQ(run_qrv({"label", std::string(QRV_SOURCE_DIR) + "/examples/plan.dxf", "-o", "plan.dxf"}, dir()).exit_code,
              0);
    run_closure("plan.dxf", {"--svg", "closure.svg"});
    EXPECT_EQ(last_.exit_code, 0) << last_.out << last_.err;
    EXPECT_NE(last_.out.find("closure: 3 lots, 3 passed, 0 failed; worst precision 1:152469 (lot 37)\n"),
              std::string::npos)
        << last_.out;
    EXPECT_NE(read_file(dir() / "closure.svg").find("1:152469"), std::string::npos);
}

TEST_F(Closure, BadCommandLines) {
    drawing_with("plan.dxf", {lwpolyline_groups({{0, 0, 0}, {0, 100, 0}, {100, 100, 0}}, true)});
    for (const Strings& args : std::vector<Strings>{{"closure", "plan.dxf", "--precision", "0"},
                                                    {"closure", "plan.dxf", "--precision", "ten"},
                                                    {"closure", "plan.dxf", "--tolerance", "-1"},
                                                    {"closure", "plan.dxf", "-o", "out.dxf"},
                                                    {"closure", "plan.dxf", "--fix"}}) {
        const auto run = run_qrv(args, dir());
        EXPECT_EQ(run.exit_code, 2) << args[2] << " " << run.err;
    }
}

}  // namespace
}  // namespace qrv::e2e
