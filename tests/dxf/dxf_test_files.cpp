/*
 * Gives the DXF tests what they need around the reader and writer: scratch folders, whole-file
 * reads and writes, a ready TABLES section, the sample drawings and a way to run Python. TempDir
 * is the base of it: saved_bytes and run_python each make one for the length of the call, so
 * nothing they write outlives them. The Python helpers all end in run_command, which takes a shell
 * line, so every path and argument passes through shell_quote first.
 */
#include "dxf_test_files.h"

#include "dxf/group_codes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace qrv::test {

TempDir::TempDir() {
    // mkdtemp needs the six X at the end and writes the real name over them in place, so pattern
    // is the folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-dxf-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing a filesystem_error, which would end
    // the program if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool same_groups(const dxf::GroupList& a, const dxf::GroupList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || !dxf::same_value(a[i].code, a[i].value, b[i].value)) return false;
    return true;
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string default_tables_text() {
    // Each TABLE holds one record, and its 70 group says 1 to match; a record added here needs
    // that count raised too.
    return "  0\nSECTION\n  2\nTABLES\n"
           "  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n  2\nContinuous\n 70\n0\n  0\nENDTAB\n"
           "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\n0\n 70\n0\n  0\nENDTAB\n"
           "  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nStandard\n 70\n0\n  0\nENDTAB\n"
           "  0\nTABLE\n  2\nAPPID\n 70\n1\n  0\nAPPID\n  2\nACAD\n 70\n0\n  0\nENDTAB\n"
           "  0\nENDSEC\n";
}

std::string saved_bytes(dxf::Drawing& drawing) {
    TempDir dir;
    drawing.save(dir / "out.dxf");
    return file_bytes(dir / "out.dxf");
}

std::vector<std::filesystem::path> sample_drawings() {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dir = std::filesystem::path(QRV_SHARED_DIR) / "dxf-samples";
    std::error_code ec;
    // With ec a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        auto ext = entry.path().extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dxf") out.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        // A single quote cannot stand inside single quotes, so it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

PythonRun run_command(std::string command) {
    command += " 2>&1";
    PythonRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
    int status = ::pclose(pipe);
    // The exit code means something only after a normal exit; a child killed by a signal leaves ok
    // false.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace

PythonRun run_python(const std::string& script, const std::vector<std::string>& args) {
    TempDir dir;
    write_file(dir / "script.py", script);
    std::string command = "/usr/bin/python3 " + shell_quote((dir / "script.py").string());
    for (const auto& a : args) command += " " + shell_quote(a);
    return run_command(command);
}

PythonRun ezdxf_audit(const std::filesystem::path& file) {
    PythonRun run = run_command("/usr/bin/python3 -m ezdxf audit " + shell_quote(file.string()));
    run.ok = run.ok && run.output.find("No errors found") != std::string::npos;
    return run;
}

bool have_ezdxf() {
    static const bool have = run_python("import ezdxf\n").ok;
    return have;
}

}  // namespace qrv::test
