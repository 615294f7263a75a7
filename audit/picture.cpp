/*
 * Builds one picture from the drawing, a ring for each finding and a legend, and writes it as SVG.
 * The picture's extents grow with each shape added, and the order relies on this: the rings come
 * first, the legend is placed beyond them, and the view is fitted last so that it takes in
 * everything.
 */
#include "audit/picture.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

#include "render/collect.h"
#include "render/emit.h"
#include "render/text_place.h"
#include "render/view.h"

namespace qrv::audit {

namespace {

// Errors in warm colours, warnings in cool ones.
constexpr std::array<render::Rgb, kKinds> kColours{0xe00000, 0xff8c00, 0xc000c0, 0x8b4513,
                                                0x0070ff, 0x00a0a0, 0x20a020};

}  // namespace

void write_findings_svg(const dxf::Drawing& drawing, const Report& report, double ring_radius,
                        const std::filesystem::path& file) {
    render::Picture picture = render::collect_picture(drawing);
    // A ring is seen on a picture of the whole drawing, however small the labels.
    if (!picture.extents.empty()) {
        const render::Extents& e = picture.extents;
        // A drawing 3000 by 1200 gets rings of radius 20 or more, from 3000 / 150.
        ring_radius = std::max(ring_radius, std::max(e.max().x - e.min().x, e.max().y - e.min().y) / 150.0);
    }
    for (const Finding& f : report.findings) {
        const render::Point2 at{f.x, f.y};
        picture.add(kColours[std::size_t(f.kind)], render::CircleShape{at, ring_radius});
        picture.extents.add_circle(at, ring_radius);
    }
    // The legend to the right of everything, one line per kind with its count.
    const render::Extents drawn = picture.extents;
    // Measured on the copy taken before the legend, so the legend's own lines do not shift it.
    // With a longer side of 500 the text is 10 high, starts 35 right of the drawing after its
    // ring, and the lines step down by 20.
    const double size = drawn.empty() ? 1.0
                                      : std::max(drawn.max().x - drawn.min().x, drawn.max().y - drawn.min().y);
    const double height = size / 50.0;
    const double left = drawn.empty() ? 0.0 : drawn.max().x + 2 * height;
    double y = drawn.empty() ? 0.0 : drawn.max().y - height;
    for (std::size_t k = 0; k < kKinds; ++k, y -= 2 * height) {
        const render::Point2 ring{left + height / 2, y + height / 2};
        picture.add(kColours[k], render::CircleShape{ring, height / 2});
        picture.extents.add_circle(ring, height / 2);
        render::TextShape text;
        text.at = {left + 1.5 * height, y};
        text.height = height;
        text.text = std::string(kind_name(Kind(k))) + " (" + std::to_string(report.count(Kind(k))) + ")" +
                    (is_error(Kind(k)) ? "" : ", warning");
        // Has to come before the text is moved into the picture.
        render::add_text_extents(text, picture.extents);
        picture.add(kColours[k], std::move(text));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) render::write_svg_document(picture, render::fit_view(picture.extents), out);
    out.close();
    // Closing flushes what is still buffered, so this one check covers a failed opening, a failed
    // write and a failed flush.
    if (!out) throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace qrv::audit
