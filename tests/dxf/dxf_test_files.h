// dxf_test_files.h - files for the DXF tests: temporary folders, bytes of
// files, drawings written by another program.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "dxf/drawing.h"

namespace qrv {

// Failure messages show groups as code and value.
inline void PrintTo(const dxf::Group& g, std::ostream* os) { *os << "(" << g.code << " . \"" << g.value << "\")"; }

}  // namespace qrv

namespace qrv::test {

// Equal groups, numbers compared by value: a binary file keeps numbers, not
// their text.
bool same_groups(const dxf::GroupList& a, const dxf::GroupList& b);

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string file_bytes(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
// What the drawing's save() writes.
std::string saved_bytes(dxf::Drawing& drawing);

// A TABLES section holding what every drawing has (the linetype Continuous,
// layer 0, the text style Standard, the application ACAD), for drawings
// that test what is added to them and not what is supplied.
std::string default_tables_text();

// The sample drawings shipped beside the project.
std::vector<std::filesystem::path> sample_drawings();

// Runs Debian's Python (which sees python3-ezdxf) on a script: what it
// printed, and whether it ended well.
struct PythonRun {
    bool ok = false;
    std::string output;
};
bool have_ezdxf();
PythonRun run_python(const std::string& script, const std::vector<std::string>& args = {});
// `/usr/bin/python3 -m ezdxf audit FILE`: its output, ok when it found no error.
PythonRun ezdxf_audit(const std::filesystem::path& file);

}  // namespace qrv::test
