// (c_autodist) through `qrv run` on a DXF file, as a surveyor runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/drawing.h"
#include "host/entity_lists.h"

namespace qrv::test {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary directory of its own, where the drawing, script, output and
// captured messages all sit, so neither test can see files left by the other.
class AutoDistanceRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and it holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "qrv-autodist-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // A road boundary crossed by lot lines, one of them before its start.
        auto plan = dxf::Drawing::make_new(dir_ / "lots.dxf");
        for (double x : {60.0, 10.0, 25.0, -20.0}) plan->append_entity(line(x, -5, x, 5));
        plan->append_entity(line(0, 0, 100, 0));
        plan->save(dir_ / "lots.dxf");
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir_, ignored);
    }

    static dxf::GroupList line(double x1, double y1, double x2, double y2) {
        return {{0, "LINE"},           {8, "LOTS"}, {10, dxf_real_text(x1)}, {20, dxf_real_text(y1)}, {30, "0.0"},
                {11, dxf_real_text(x2)}, {21, dxf_real_text(y2)}, {31, "0.0"}};
    }

    // qrv run lots.dxf SCRIPT -o out.dxf; the exit status, standard error in err.
    int run(const std::string& script, std::string& err) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the program reads it.
        std::ofstream(dir_ / "answers.scr") << script;
        // Changing directory first lets the command use bare file names; the empty standard input
        // keeps the program from waiting at a terminal.
        const std::string command = "cd '" + dir_.string() + "' && '" + QRV_EXE +
                                    "' run lots.dxf answers.scr -o out.dxf </dev/null >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        std::ifstream in(dir_ / "err.txt");
        std::stringstream text;
        text << in.rdbuf();
        err = text.str();
        // std::system returns a wait status, not the exit code, so it has to be unpacked; -1 means
        // there was no normal exit.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir_;
};

TEST_F(AutoDistanceRun, SelectModeWritesTheDistancesIntoTheSavedDrawing) {
    std::string err;
    ASSERT_EQ(run("(c_autodist)\nselect_line_tg=1\nyes\n50,0\n50,10\nC -30,-1 110,1\n\nSAVE\n", err), 0) << err;
    const auto saved = dxf::Drawing::read(dir_ / "out.dxf");
    std::vector<std::string> texts;
    for (auto id = saved->first_entity(); id; id = saved->next_entity(*id)) {
        if (saved->type(*id) != "TEXT") continue;
        std::string text, x;
        for (const dxf::Group& g : saved->groups(*id)) {
            if (g.code == 1) text = g.value;
            if (g.code == 11) x = g.value;
        }
        texts.push_back(text + "@" + std::to_string(std::lround(dxf_number(x) * 10)));
    }
    // Sorted along the reference, the crossings are -20, 10, 25 and 60: gaps 30, 15 and 35, with
    // midpoints -5, 17.5 and 42.5, shown here in tenths.
    EXPECT_EQ(texts, (std::vector<std::string>{"30.000@-50", "15.000@175", "35.000@425"}));
}

TEST_F(AutoDistanceRun, AMalformedPointStopsTheRunAtItsLineAndSavesNothing) {
    std::string err;
    EXPECT_NE(run("(c_autodist)\nyes\n0,0\n100;0\n50,10\nALL\n\nSAVE\n", err), 0);
    EXPECT_NE(err.find("answers.scr:4:"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "out.dxf"));
}

}  // namespace
}  // namespace qrv::test
