// main.cpp - qrv: parses the command line and runs one command; every
// failure ends as one line on standard error and a non-zero status.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

namespace {

constexpr int kRunFailed = 1;
constexpr int kBadCommandLine = 2;

// Standard output is flushed first so that text already printed comes before the error line when
// both go to one terminal. The status is handed back for main to return.
int fail(int status, const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "qrv: %s\n", message.c_str());
    return status;
}

int run(const qrv::app::Options& options) {
    using qrv::app::Mode;
    switch (options.mode) {
    case Mode::Help:
        std::fputs(qrv::app::usage_text(), stdout);
        return 0;
    case Mode::Run:
        return qrv::app::run_script(options);
    case Mode::Label:
        return qrv::app::run_label(options);
    case Mode::Shell:
        return qrv::app::run_shell(options);
    case Mode::Render:
        return qrv::app::run_render(options);
    case Mode::Audit:
        return qrv::app::run_audit(options);
    case Mode::Closure:
        return qrv::app::run_closure(options);
    }
    // Reached only if `mode` holds none of the enumerators above; with no default in the switch, a
    // compiler can warn about a mode left out.
    return kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // UsageError is caught before its base std::exception, or a bad command line would end
        // with 1 instead of 2. A bad --set value, found only once the drawing is open, also ends
        // with 2.
        return run(qrv::app::parse_options(args));
    } catch (const qrv::app::UsageError& error) {
        return fail(kBadCommandLine, error.what());
    } catch (const std::exception& error) {
        return fail(kRunFailed, error.what());
    }
}
