// Where qrv saves: through links, into pipes, to standard output; and what
// it does not save: a drawing in which the host refused an entity.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

namespace fs = std::filesystem;
using qrv::test::line_groups;
using Strings = std::vector<std::string>;

const Strings kLabel{"0%%d00'00\" 100.000"};

class Saving : public QrvTest {
protected:
    void SetUp() override {
        QrvTest::SetUp();
        drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    }
};

TEST_F(Saving, ThroughALinkIntoTheFileItPointsTo) {
    fs::create_directory(dir() / "real");
    write_file(dir() / "real" / "plan-out.dxf", "old");
    fs::permissions(dir() / "real" / "plan-out.dxf", fs::perms(0640));
    fs::create_symlink("real/plan-out.dxf", dir() / "link.dxf");
    fs::create_symlink("real/new.dxf", dir() / "dangling.dxf");

    for (const char* link : {"link.dxf", "dangling.dxf"}) {
        SCOPED_TRACE(link);
        const auto run = run_qrv({"label", "plan.dxf", "-o", link}, dir());
        ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
        EXPECT_TRUE(fs::is_symlink(dir() / link));
        EXPECT_EQ(text_values(fs::canonical(dir() / link)), kLabel);
    }
    EXPECT_EQ(fs::status(dir() / "real" / "plan-out.dxf").permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_regular_file(dir() / "real" / "new.dxf"));
}

TEST_F(Saving, IntoAPipeStraight) {
    ASSERT_EQ(mkfifo((dir() / "pipe").c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = read_file(dir() / "pipe"); });
    const auto run = run_qrv({"label", "plan.dxf", "-o", "pipe"}, dir());
    reader.join();
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_TRUE(fs::is_fifo(dir() / "pipe"));
    write_file(dir() / "received.dxf", received);
    EXPECT_EQ(text_values(dir() / "received.dxf"), kLabel);
}

TEST_F(Saving, ToStandardOutputWithTheCommandLineOnStandardError) {
    const auto run = run_qrv({"label", "plan.dxf", "-o", "-"}, dir());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("Found 1 LINE"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("saved standard output"), std::string::npos) << run.err;
    write_file(dir() / "received.dxf", run.out);
    EXPECT_EQ(text_values(dir() / "received.dxf"), kLabel);
    EXPECT_FALSE(fs::exists(dir() / "-"));
}

// Lines so far out that the middle of each, where its label goes, is
// beyond any number: the TEXT entities are refused, which the run must say
// (once, with the count) instead of saving a drawing without them as a
// success.
TEST_F(Saving, ARefusedEntityFailsTheRunAndNothingIsSaved) {
    drawing_with("huge.dxf", {line_groups(1.7e308, 0, 1.7e308, 100), line_groups(1.7e308, 10, 1.7e308, 110),
                              line_groups(0, 0, 0, 100)});
    const auto script_file = script("label.scr", {"(c_selqrv \"Auto\")", "", "ALL", "", "SAVE saved.dxf"});
    const std::vector<Strings> runs = {{"label", "huge.dxf", "-o", "out.dxf"},
                                       {"run", "huge.dxf", script_file.string(), "-o", "out.dxf"}};
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        const auto run = run_qrv(args, dir());
        EXPECT_EQ(run.exit_code, 1) << run.out;
        const std::string report = "the host refused 2 entities: value \"inf\" does not fit group code 10";
        EXPECT_NE(run.out.find(report), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("refused", run.out.find(report) + report.size()), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "qrv: " + report + "; nothing saved\n");
        EXPECT_FALSE(fs::exists(dir() / "out.dxf"));
        EXPECT_FALSE(fs::exists(dir() / "saved.dxf"));
    }
}

}  // namespace
}  // namespace qrv::e2e
