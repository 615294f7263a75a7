#include "render/svg.h"

#include <fstream>
#include <stdexcept>

#include "render/collect.h"
#include "render/emit.h"
#include "render/view.h"

namespace qrv::render {

void write_svg(const dxf::Drawing& drawing, const std::filesystem::path& file) {
    const render::Picture picture = render::collect_picture(drawing);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) render::write_svg_document(picture, render::fit_view(picture.extents), out);
    out.close();
    if (!out) throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace qrv::render
