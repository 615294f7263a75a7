// Saving over an existing drawing: on the disk before qrv says it is saved,
// every name of the file kept, its owner kept, and the temporary file named
// as ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e_fixture.h"

namespace qrv::e2e {
namespace {

using qrv::test::line_groups;

constexpr const char* kStrace = "/usr/bin/strace";

class Save : public QrvTest {
protected:
    // Labels plan.dxf and saves it over itself.
    ProcessResult label_in_place(std::vector<std::string> before = {}) {
        before.insert(before.end(), {QRV_EXE, "label", "plan.dxf", "-o", "plan.dxf"});
        return run_program(before, dir());
    }

    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            if (entry.path().filename().string().find(".qrv-save-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(Save, NewFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
    if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "no " << kStrace;
    drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    // LeakSanitizer cannot work under a tracer: a sanitizer build of qrv
    // leaves its leak check to the runs that are not traced.
    // A file of calls per thread (-ff): the save runs on one thread while
    // others work, and their calls would cut its lines in two.
    const auto run = label_in_place({"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", kStrace, "-ff", "-o", "calls",
                                     "-e", "trace=openat,fsync,fdatasync,close,rename,renameat,renameat2"});
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    std::string saving;  // the calls of the thread that renamed
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
        if (!entry.path().filename().string().starts_with("calls.")) continue;
        const std::string thread_calls = read_file(entry.path());
        if (thread_calls.find("rename(") != std::string::npos) saving = thread_calls;
    }

    // The calls on the temporary file and the folder, in order, with each
    // descriptor replaced by what it stands for.
    std::istringstream calls(saving);
    const std::regex open_temp(R"(openat\(.*"(\./)?\.plan\.dxf\.qrv-save-[A-Za-z0-9]{6}".* = (\d+))");
    const std::regex open_folder(R"(openat\(.*O_DIRECTORY.* = (\d+))");
    const std::regex sync(R"((fsync|fdatasync)\((\d+)\))");
    const std::regex close(R"(close\((\d+)\))");
    const std::regex rename(R"(rename(at2?)?\(.*\.plan\.dxf\.qrv-save-.*"(\./)?plan\.dxf".* = 0)");
    std::string temp_fd, folder_fd, order;
    for (std::string line; std::getline(calls, line);) {
        std::smatch m;
        if (std::regex_search(line, m, open_temp)) {
            temp_fd = m[2];
        } else if (std::regex_search(line, m, open_folder)) {
            folder_fd = m[1];
        } else if (std::regex_search(line, m, sync)) {
            if (m[2] == temp_fd) order += "sync-temp ";
            if (m[2] == folder_fd) order += "sync-folder ";
        } else if (std::regex_search(line, m, close)) {
            if (m[1] == temp_fd) temp_fd = "closed";
            if (m[1] == folder_fd) folder_fd = "closed";
        } else if (std::regex_search(line, rename)) {
            order += "rename ";
        }
    }
    EXPECT_EQ(order, "sync-temp rename sync-folder ") << saving;
}

TEST_F(Save, TargetWithOtherNamesKeepsThemAll) {
    const auto plan = drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    std::filesystem::create_directory(dir() / "other");
    std::filesystem::create_hard_link(plan, dir() / "other" / "copy.dxf");
    struct stat before {};
    ASSERT_EQ(::stat(plan.c_str(), &before), 0);

    const auto run = label_in_place();
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    struct stat after {};
    ASSERT_EQ(::stat(plan.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(text_values(dir() / "other" / "copy.dxf"), std::vector<std::string>{"0%%d00'00\" 100.000"});
    EXPECT_EQ(read_file(dir() / "other" / "copy.dxf"), read_file(plan));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(Save, OwnerAndPermissionsOfTheOldFileStayWhenRootSaves) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    const auto plan = drawing_with("plan.dxf", {line_groups(0, 0, 0, 100)});
    ASSERT_EQ(::chown(plan.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(plan.c_str(), 0640), 0);

    const auto run = label_in_place();
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    struct stat after {};
    ASSERT_EQ(::stat(plan.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 8765u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(text_values(plan), std::vector<std::string>{"0%%d00'00\" 100.000"});
}

}  // namespace
}  // namespace qrv::e2e
