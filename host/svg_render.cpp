// Placeholder until the renderer lands.
#include "host/svg_render.h"

#include <stdexcept>

namespace qrv {
void write_svg(const Drawing&, const std::filesystem::path&) {
    throw std::runtime_error("SVG pictures are not built yet");
}
}  // namespace qrv
