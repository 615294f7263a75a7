// qrv as its users run it: exit status, standard output and the one line on
// standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    // Exit status of the process, or -1 when it did not exit normally, for example when a signal
    // ended it.
    int status;
    std::string out;
    std::string err;
};

// Quotes a word for the shell. Nothing is special inside single quotes except the quote itself, so
// each one closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (char c : word) {
        if (c == '\'') {
            text += "'\\''";
        } else {
            text += c;
        }
    }
    return text + "'";
}

// The whole file as bytes. A file that cannot be opened reads as an empty text, so a missing
// output shows up as a failed search in the tests, not as an exception.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a temporary folder of its own, holding a small script and a copy of the example
// drawing. Tests name files relative to that folder, because qrv() changes into it first.
class QrvProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qrv-app-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; the
        // finished name is then read back from pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        write("ok.scr", "; nothing but a setting\nSETVAR LUPREC 2\n");
        fs::copy_file(fs::path(QRV_SOURCE_DIR) / "examples" / "plan.dxf", dir_ / "plan.dxf");
    }
    void TearDown() override {
        // The overload with an error code does not throw on a file system error, so a failed
        // removal does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // Runs qrv in the test's folder with stdin from /dev/null.
    Result qrv(const std::vector<std::string>& args) {
        std::string command = "cd " + quoted(dir_.string()) + " && " + quoted(QRV_EXE);
        for (const auto& arg : args) command += " " + quoted(arg);
        command += " </dev/null >stdout.txt 2>stderr.txt";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it is unpacked here. Both
        // streams must be read before the files are removed below.
        Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir_ / "stdout.txt"), slurp(dir_ / "stderr.txt")};
        // The captured streams lie in the test's folder; left there, they would appear in files()
        // and break the comparisons of the folder's content.
        fs::remove(dir_ / "stdout.txt");
        fs::remove(dir_ / "stderr.txt");
        return result;
    }

    // Directory iteration has no fixed order, so the names are sorted to make two listings
    // comparable.
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// True when the text starts with the program's prefix and its first newline is also its last
// character. "qrv: a\n" passes; "qrv: a\nb\n" fails, as the first newline is at 6 and the last
// character at 8. An empty text fails at the prefix.
bool one_line(const std::string& err) {
    return err.rfind("qrv: ", 0) == 0 && !err.empty() && err.back() == '\n' && err.find('\n') == err.size() - 1;
}

struct Failure {
    std::vector<std::string> args;
    int status;
    std::string says;  // a part of the line on standard error
};

TEST_F(QrvProgram, FailuresEndWithOneLineAndANonZeroStatus) {
    // The second line fails, so SAVE must not be reached: never.dxf would show up in the folder
    // listing.
    write("bad.scr", "SETVAR LUPREC 2\nFROB 1\nSAVE never.dxf\n");
    // The command asks for input, but no line follows to answer it.
    write("short.scr", "(c_autodist)\n");
    write("broken.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    write("notaplugin.so", "text\n");
    // Status 2 goes with mistakes in the command line itself, status 1 with a well-formed command
    // whose files, plug-in or script fail.
    const Failure failures[] = {
        {{}, 2, "no command"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"run", "--new", "ok.scr", "--bogus"}, 2, "unknown option '--bogus'"},
        {{"run", "--new"}, 2, "no script given"},
        {{"label"}, 2, "no drawing given"},
        {{"label", "plan.dxf", "--type"}, 2, "--type needs a value"},
        {{"label", "plan.dxf", "--tile", "t_scale"}, 2, "--tile needs KEY=VALUE"},
        {{"render", "plan.dxf"}, 2, "render needs --svg"},
        {{"run", "--new", "ok.scr", "--set", "LUPREC=many"}, 2, "LUPREC needs an integer"},
        {{"run", "--new", "missing.scr"}, 1, "cannot read the script missing.scr"},
        {{"run", "--new", "."}, 1, "cannot read the script ."},
        {{"run", "missing.dxf", "ok.scr"}, 1, "missing.dxf"},
        {{"run", "broken.dxf", "ok.scr"}, 1, "broken.dxf:"},
        {{"run", "--new", "ok.scr", "--plugin", "notaplugin.so"}, 1, "cannot load the plug-in notaplugin.so"},
        {{"run", "--new", "ok.scr", "--plugin", "gone.so"}, 1, "cannot load the plug-in gone.so"},
        {{"run", "--new", "bad.scr", "-o", "out.dxf"}, 1, "bad.scr:2: unknown command: FROB 1"},
        {{"run", "--new", "short.scr", "-o", "out.dxf"}, 1, "short.scr:1: the answers ran out"},
        {{"run", "--new", "ok.scr", "-o", "no/such/folder/out.dxf"}, 1, "out.dxf"},
    };
    // Taken after the input files above are written, so that any difference later comes from a
    // run.
    const auto before = files();
    for (const Failure& f : failures) {
        const Result result = qrv(f.args);
        // The arguments joined for the failure messages, to tell which row of the table failed.
        std::string shown;
        for (const auto& arg : f.args) shown += arg + " ";
        EXPECT_EQ(result.status, f.status) << shown << "\n" << result.err;
        EXPECT_TRUE(one_line(result.err)) << shown << "\n[" << result.err << "]";
        EXPECT_NE(result.err.find(f.says), std::string::npos) << shown << "\n" << result.err;
        // Nothing is saved by a failed run.
        EXPECT_EQ(files(), before) << shown;
    }
}

TEST_F(QrvProgram, HelpListsTheCommands) {
    const Result result = qrv({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* word : {"qrv label", "qrv run", "qrv shell", "qrv render", "--install", "--registry", "--set",
                             "--quiet", "--transcript"}) {
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(result.err, "");
}

TEST_F(QrvProgram, RunSavesOnlyToTheNamedOutput) {
    const std::string plan = slurp(dir_ / "plan.dxf");
    // Without -o the run succeeds but leaves no new file; the echoed commands go to standard
    // output.
    Result result = qrv({"run", "plan.dxf", "ok.scr"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(files(), (std::vector<std::string>{"ok.scr", "plan.dxf"}));
    EXPECT_NE(result.out.find("Command: SETVAR LUPREC 2"), std::string::npos) << result.out;

    // With --quiet standard output stays empty, while the transcript file still receives the
    // echoed commands.
    result = qrv({"run", "plan.dxf", "ok.scr", "-o", "out.dxf", "--quiet", "--transcript", "run.log"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(slurp(dir_ / "run.log").find("Command: SETVAR LUPREC 2"), std::string::npos);
    EXPECT_NE(slurp(dir_ / "out.dxf").find("$LUPREC"), std::string::npos);
    EXPECT_EQ(slurp(dir_ / "plan.dxf"), plan);
}

TEST_F(QrvProgram, ScriptFromStandardInput) {
    // Built by hand because qrv() ties standard input to /dev/null; here the script name - makes
    // the program read ok.scr from standard input.
    const std::string command = "cd " + quoted(dir_.string()) + " && " + quoted(QRV_EXE) +
                                " run --new - -o new.dxf --quiet < ok.scr";
    // A raw wait status of 0 means a normal exit with status 0, so no unpacking is needed.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir_ / "new.dxf"));
}

TEST_F(QrvProgram, ShellEndsAtTheEndOfInputAndRenderDrawsThePicture) {
    // Standard input is /dev/null, so the shell meets the end of input at its first prompt; that
    // must count as success and still save the drawing.
    Result result = qrv({"shell", "plan.dxf", "-o", "shell.dxf"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Command: "), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "shell.dxf"));

    result = qrv({"render", "plan.dxf", "--svg", "plan.svg"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(slurp(dir_ / "plan.svg").find("<svg"), std::string::npos);
}

TEST_F(QrvProgram, LabelWritesTheLabelledDrawingBesideTheInput) {
    const std::string plan = slurp(dir_ / "plan.dxf");
    const Result result = qrv({"label", "plan.dxf", "--quiet"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(slurp(dir_ / "plan.dxf"), plan);
    // No -o was given, so the output name derives from the input: plan.dxf gives
    // plan-labelled.dxf. The %%d searched for below is the degree code within a bearing text.
    const std::string labelled = slurp(dir_ / "plan-labelled.dxf");
    EXPECT_NE(labelled.find("AcDbText"), std::string::npos);
    EXPECT_NE(labelled.find("%%d"), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer looks for leaks only in a process that leaves through its
// normal teardown, so the sanitizer build of qrv must not end at once with
// _Exit after saving, as the plain build does.  AddressSanitizer prints its
// exit statistics only on the normal way out.
TEST_F(QrvProgram, SanitizerBuildEndsThroughTheNormalTeardown) {
    const char* before = std::getenv("ASAN_OPTIONS");
    // Copied before setenv, which may invalidate the pointer from getenv; afterwards that pointer
    // is only compared with null.
    const std::string options = before == nullptr ? "" : before;
    // atexit=1 asks for the statistics at exit, and log_path=stderr sends them to the stream that
    // qrv() captures. Options already set are kept in front.
    const std::string wanted = "atexit=1:log_path=stderr";
    ASSERT_EQ(setenv("ASAN_OPTIONS", (options.empty() ? wanted : options + ":" + wanted).c_str(), 1), 0);
    const std::vector<std::vector<std::string>> runs = {{"run", "plan.dxf", "ok.scr", "-o", "out.dxf"},
                                                        {"label", "plan.dxf", "-o", "labelled.dxf"}};
    // The checks inside are EXPECT, not ASSERT, so a failure does not leave the test before the
    // environment is restored.
    for (const auto& args : runs) {
        const Result result = qrv(args);
        EXPECT_EQ(result.status, 0) << args[0] << "\n" << result.err;
        EXPECT_NE(result.err.find("AddressSanitizer exit stats"), std::string::npos) << args[0] << "\n" << result.err;
    }
    // A variable that was unset is removed again instead of being left empty, so later tests see
    // the environment as it was.
    if (before == nullptr) {
        unsetenv("ASAN_OPTIONS");
    } else {
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
}
#endif

}  // namespace
