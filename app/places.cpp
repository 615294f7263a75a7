// places.cpp - the build-tree layout first, then the installed one.
#include "app/places.h"

#include <system_error>

#include "host/platform/library.h"
#include "host/platform/program.h"

namespace qrv::app {

namespace {

// The error_code overload does not throw on a failed lookup, such as a folder that may not be
// read; the path then counts as absent.
bool present(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::filesystem::path installed_prefix() { return program_folder().parent_path(); }

}  // namespace

// Falls back to the current folder when the platform cannot tell where the executable is.
std::filesystem::path program_folder() {
    const auto self = platform::running_executable();
    return self.empty() ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path default_plugin() {
    const auto beside = program_folder() / platform::kPluginFileName;
    if (present(beside)) return beside;
    const auto installed = installed_prefix() / "lib" / "label_qrv" / platform::kPluginFileName;
    // With neither file present the path beside qrv is still returned, so callers may get one that
    // does not exist.
    return present(installed) ? installed : beside;
}

// Looks for dcl/ but answers the folder that holds it.
std::filesystem::path default_install_folder() {
    if (present(program_folder() / "dcl")) return program_folder();
    const auto installed = installed_prefix() / "share" / "label_qrv";
    return present(installed / "dcl") ? installed : program_folder();
}

}  // namespace qrv::app
