#include "render/svg.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dxf/parallel.h"
#include "render/collect.h"
#include "render/emit.h"
#include "render/view.h"

namespace qrv::render {

namespace {

// Entities drawn per part: enough that a thread per part costs nothing
// beside it, few enough that the parts in hand at once (a wave, one per
// thread) add little to the drawing's own memory.
constexpr std::size_t kPartEntities = 2000;

using EntityRuns = std::vector<EntityRun>;

// The extents of all parts, each part collected on its own thread.
Extents picture_extents(const dxf::Drawing& drawing, const DrawingTables& tables, const EntityRuns& parts) {
    std::vector<Extents> found(parts.size());
    dxf::in_parallel(parts.size(), [&](std::size_t part) {
        // Each thread its own copy: a table's lookups remember their last answer.
        const DrawingTables own = tables;
        found[part] = collect_picture(drawing, own, run_entities(drawing, parts[part])).extents;
    });
    Extents all;
    for (const Extents& e : found) all.add(e);
    return all;
}

// The shapes of the parts, a wave of parts at a time: each part drawn into
// its own text on its own thread, and the texts written in drawing order.
void write_parts(const dxf::Drawing& drawing, const DrawingTables& tables, const EntityRuns& parts, const View& view,
                 std::ostream& out) {
    const std::size_t wave = dxf::thread_count(parts.size());
    std::vector<std::string> texts(wave);
    for (std::size_t first = 0; first < parts.size(); first += wave) {
        const std::size_t count = std::min(wave, parts.size() - first);
        dxf::in_parallel(count, [&](std::size_t k) {
            const DrawingTables own = tables;
            texts[k].clear();
            write_svg_shapes(collect_picture(drawing, own, run_entities(drawing, parts[first + k])), view, texts[k]);
        });
        for (std::size_t k = 0; k < count; ++k) out.write(texts[k].data(), static_cast<std::streamsize>(texts[k].size()));
    }
}

}  // namespace

void write_svg(const dxf::Drawing& drawing, const std::filesystem::path& file) {
    drawing.settle();  // read on several threads below
    const DrawingTables tables(drawing);
    const EntityRuns parts = picture_parts(drawing, kPartEntities);
    // The picture is never held whole: its extents come first, then its
    // shapes are drawn again part by part, straight into the file.
    std::ofstream out;
    try {
        const View view = fit_view(picture_extents(drawing, tables, parts));
        out.open(file, std::ios::binary | std::ios::trunc);
        if (out) {
            std::string text;
            write_svg_head(view, text);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            write_parts(drawing, tables, parts, view, out);
            text.clear();
            write_svg_tail(text);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    } catch (const std::range_error&) {
        // Half a picture is no picture; a device or pipe named as the file
        // is left alone.
        out.close();
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
        throw std::runtime_error("cannot draw the picture " + file.string() +
                                 ": the drawing reaches beyond the largest numbers a picture can hold");
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace qrv::render
