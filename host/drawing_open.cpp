// Drawing::read and Drawing::make_new: the ways a drawing comes to be.
#include <cerrno>
#include <cstring>
#include <fstream>

#include "drawing_dxf.h"
#include "dxf_new_drawing.h"

namespace qrv {

namespace {

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DxfError(path, 0, std::string("cannot open: ") + std::strerror(errno));
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || std::filesystem::is_directory(path)) throw DxfError(path, 0, "cannot read: not a regular file");
    std::string bytes;
    bytes.resize(size);
    if (!in.read(bytes.data(), std::streamsize(size))) throw DxfError(path, 0, "cannot read the file");
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

}  // namespace

std::unique_ptr<Drawing> Drawing::make_new(std::filesystem::path path) {
    return std::make_unique<DxfDrawing>(dxf::load_store(dxf::new_drawing_text(), std::move(path)));
}

std::unique_ptr<Drawing> Drawing::read(const std::filesystem::path& path) {
    return std::make_unique<DxfDrawing>(dxf::load_store(file_bytes(path), path));
}

}  // namespace qrv
