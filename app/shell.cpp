// shell.cpp - qrv shell: the command line on the terminal.
#include <iostream>

#include "app/run.h"

namespace qrv::app {

int run_shell(const Options& options) {
    HostRun run(options);
    run.open_drawing();
    run.load_plugin();
    Session& session = run.session();
    session.set_default_save_path(options.output);
    session.set_answers(answers_from_stream(std::cin, "terminal", true));
    session.run_commands();
    run.finish(options.output);
    if (!options.output.empty()) session.print("Saved " + options.output.string() + "\n");
    return 0;
}

}  // namespace qrv::app
