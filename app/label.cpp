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
    session.set_answers(answers_from_list(label_answers(options), "label"));
    const std::string call = "(c_selqrv " + lisp_text(options.label_type) + ")";
    session.print("\nCommand: " + call);
    session.run_command_line(call);
    session.print("\n");
    run.finish(options.output.empty() ? labelled_path(options.drawing) : options.output);
    end_process(0);
}

}  // namespace qrv::app
