#include "host/svg_render.h"

#include <fstream>
#include <stdexcept>

#include "host/svg_collect.h"
#include "host/svg_emit.h"
#include "host/svg_view.h"

namespace qrv {

void write_svg(const Drawing& drawing, const std::filesystem::path& file) {
    const svg::Picture picture = svg::collect_picture(drawing);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) svg::write_svg_document(picture, svg::fit_view(picture.extents), out);
    out.close();
    if (!out) throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace qrv
