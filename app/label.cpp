// label.cpp - qrv label: the everyday job in one command.
#include <string>
#include <vector>

#include "app/run.h"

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

}  // namespace

int run_label(const Options& options) {
    HostRun run(options);
    run.open_drawing();
    run.load_plugin();
    Session& session = run.session();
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
    run.finish(options.output.empty() ? labelled_path(options.drawing) : options.output);
    return run.end(0);
}

}  // namespace qrv::app
