/*
 * Prefixes an error's message with its file and line.
 */
#include "dxf/drawing.h"

namespace qrv::dxf {

namespace {

std::string located(const std::filesystem::path& file, long line, const std::string& what) {
    std::string where = file.string();
    if (line > 0) where += ":" + std::to_string(line);
    return where + ": " + what;
}

}  // namespace

// The base is initialised first, so file is read before it is moved from.
DxfError::DxfError(std::filesystem::path file, long line, const std::string& what)
    : std::runtime_error(located(file, line, what)), file_(std::move(file)), line_(line) {}

}  // namespace qrv::dxf
