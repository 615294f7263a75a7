// label.cpp - qrv label: the everyday job in one command.
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/run.h"
#include "dxf/parallel.h"
#include "dxf/thread_place.h"
#include "host/entity_lists.h"

namespace qrv::app {

namespace {

std::string lisp_text(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The user's answers to what c_selqrv asks: the settings dialog (its tiles,
// then Enter for its default button OK), then the selection, ended by an
// empty line.
std::vector<std::string> label_answers(const Options& options) {
    std::vector<std::string> lines(options.tiles.begin(), options.tiles.end());
    lines.emplace_back("");
    if (options.selects.empty()) {
        lines.emplace_back("ALL");
    } else {
        lines.insert(lines.end(), options.selects.begin(), options.selects.end());
    }
    lines.emplace_back("");
    return lines;
}

std::filesystem::path labelled_path(const std::filesystem::path& drawing) {
    return drawing.parent_path() / (drawing.stem().string() + "-labelled.dxf");
}

// What the labelling made, read from the texts it added: each segment gets
// its texts beside it, or a line number beside it (on the table layer) and a
// row of right-justified texts in the table.  Beside a segment there is one
// text holding its bearing (with the degree code) or, for the label types
// that show only the distance, one text with that.
struct Made {
    long with_bearing = 0;
    long beside = 0;
    long line_numbers = 0;
    std::string layer;

    long segments() const { return (with_bearing > 0 ? with_bearing : beside) + line_numbers; }
};

constexpr const char* kTableLayer = "table";
constexpr int kRightJustified = 2;

// One text's part in the count.
void count_text(const dxf::Drawing& drawing, dxf::RecordId id, Made& made) {
    if (drawing.type(id) != "TEXT") return;
    // Visited, not copied out: the count runs over every text made.
    std::string layer, text;
    int justified = 0;
    drawing.visit_groups(id, [&](int code, std::string_view value) {
        if (code == 8) layer = value;
        if (code == 1) text = value;
        if (code == 72) justified = static_cast<int>(dxf_number(value));
    });
    if (justified == kRightJustified) return;  // a row of the line table
    if (layer == kTableLayer) {
        ++made.line_numbers;
        return;
    }
    made.layer = layer;
    ++made.beside;
    if (text.find("%%d") != std::string::npos) ++made.with_bearing;
}

// The drawing is settled: it is read on several threads.
Made texts_made(const dxf::Drawing& drawing, std::optional<dxf::RecordId> last_before) {
    std::vector<dxf::RecordId> made_ids;
    auto id = last_before ? drawing.next_entity(*last_before) : drawing.first_entity();
    for (; id; id = drawing.next_entity(*id)) made_ids.push_back(*id);
    // A million segments make over a million texts: they are read again on
    // several threads, in consecutive chunks, and the counts added up.
    std::vector<Made> parts(dxf::chunk_count(made_ids.size()));
    dxf::in_chunks(made_ids.size(), [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) count_text(drawing, made_ids[i], parts[chunk]);
    });
    Made made;
    for (const Made& part : parts) {
        made.with_bearing += part.with_bearing;
        made.beside += part.beside;
        made.line_numbers += part.line_numbers;
        if (!part.layer.empty()) made.layer = part.layer;  // the last text's, as in one pass
    }
    return made;
}

std::string where_saved(const std::filesystem::path& target) {
    return target == "-" ? "standard output" : target.string();
}

std::string summary(const Made& made, const std::filesystem::path& target) {
    const long segments = made.segments();
    if (segments == 0) return "Nothing to label: the selection holds no straight segments; saved " + where_saved(target);
    std::string line = "Labelled " + std::to_string(segments) + (segments == 1 ? " segment" : " segments");
    line += ", " + std::to_string(made.line_numbers) + " of them in the line table";
    if (!made.layer.empty()) line += ", on layer " + made.layer;
    return line + "; saved " + where_saved(target);
}

}  // namespace

int run_label(const Options& options) {
    HostRun run(options);
    run.open_drawing();
    run.load_plugin();
    Session& session = run.session();
    const std::optional<dxf::RecordId> last_before = session.drawing().last_entity();
    const std::vector<std::string> answers = label_answers(options);
    session.set_answers(answers_from_list(answers, "label"));
    const std::string call = "(c_selqrv " + lisp_text(options.label_type) + ")";
    session.print("\nCommand: " + call);
    session.run_command_line(call);
    session.print("\n");
    // The command asks for every answer unless it stopped early (no
    // installation folder, a dialog it could not show, a cancelled
    // selection): then nothing was labelled, and saving the drawing as if
    // it had been would report a failure as success.
    if (!session.failed() && session.answer_line() < static_cast<long>(answers.size())) {
        session.fail("the labelling ended before the objects were selected (see the messages above); nothing saved");
    }
    const auto target = options.output.empty() ? labelled_path(options.drawing) : options.output;
    // Counted while the drawing is saved: both only read it once it is
    // settled, and saving waits mostly for the disk.
    session.drawing().settle();
    const auto count = [&] { return texts_made(session.drawing(), last_before); };
    std::future<Made> made;
    try {
        // Off this thread's CPU, which writes the file meanwhile; the
        // count's own threads keep off it too.
        made = std::async(std::launch::async, [&count, beside = dxf::current_cpu()] {
            dxf::keep_off_cpu(beside);
            return count();
        });
    } catch (const std::system_error&) {
        made = std::async(std::launch::deferred, count);  // no thread to spare: counted after the save
    }
    run.finish(target);
    session.print(summary(made.get(), target) + "\n");
    return run.end(0);
}

}  // namespace qrv::app
