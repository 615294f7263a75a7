/*
 * Draws in three steps: the shapes are collected, a view is fitted to their extents, and the
 * document is streamed to the file. A std::range_error from the last two steps becomes a
 * std::runtime_error naming the file.
 */
#include "host/svg_render.h"

#include <fstream>
#include <stdexcept>

#include "host/svg_collect.h"
#include "host/svg_emit.h"
#include "host/svg_view.h"

namespace qrv {

void write_svg(const Drawing& drawing, const std::filesystem::path& file) {
    const svg::Picture picture = svg::collect_picture(drawing);
    // Opened only after collecting, because opening empties an existing file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    try {
        if (out) svg::write_svg_document(picture, svg::fit_view(picture.extents), out);
    } catch (const std::range_error&) {
        // Half a picture is no picture; a device or pipe named as the file
        // is left alone.
        out.close();
        // With an error code these calls report trouble without throwing, so the error below still
        // reaches the caller.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(file, ignored)) std::filesystem::remove(file, ignored);
        throw std::runtime_error("cannot draw the picture " + file.string() +
                                 ": the drawing reaches beyond the largest numbers a picture can hold");
    }
    // Closing flushes the buffer, so a late write failure shows in the stream state tested next; a
    // file that never opened ends up there too.
    out.close();
    if (!out) throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace qrv
