// run.h - what every qrv command does around its own work: the session
// with its command-line output, the registry stand-in, the drawing, the
// plug-in, and saving at the end.
#pragma once

#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/options.h"
#include "host/session.h"

namespace qrv::app {

// A run that cannot go on; the message is one line for standard error.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostRun {
public:
    explicit HostRun(const Options& options);
    Session& session() { return session_; }

    // The drawing of the options (or a new one), with the --set values.
    void open_drawing();
    void load_plugin();
    // Throws RunError with the session's failure when the run failed.
    void check_not_failed() const;
    // Writes the drawing to `target` and the picture of --svg.
    void finish(const std::filesystem::path& target);
    // Tells the module the host ends, then ends the process with `status`
    // (end_process).  A sanitizer build answers `status` instead, for the
    // caller to return through main: LeakSanitizer looks for leaks only
    // when the process leaves through the normal teardown.
    int end(int status);

private:
    const Options& options_;
    std::ofstream transcript_;
    Session session_;
};

// Ends the process at once with `status`, once its output is out: a drawing
// of millions of records is not taken apart just before the memory goes
// back to the system anyway.
[[noreturn]] void end_process(int status);

int run_script(const Options& options);
int run_label(const Options& options);
int run_shell(const Options& options);
int run_render(const Options& options);
int run_audit(const Options& options);
int run_closure(const Options& options);

}  // namespace qrv::app
