// audit.cpp - qrv audit: the labels of a drawing checked, and mended.
#include <fstream>
#include <iostream>

#include "app/run.h"
#include "audit/check.h"
#include "audit/fix.h"
#include "audit/picture.h"
#include "audit/report.h"

namespace qrv::app {

namespace {

// Warnings weigh in only under `strict`: two warnings and no error give 0, or 1 with --strict.
int exit_status(const audit::Report& report, bool strict) {
    return report.has_errors() || (strict && report.has_warnings()) ? 1 : 0;
}

template <class Write>
void write_file(const std::filesystem::path& file, Write write) {
    // A failed open skips the writing and reaches the same throw below. The stream is closed
    // before it is tested because buffered bytes may reach the disk only then, so a full disk
    // shows up at the close.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) write(out);
    out.close();
    if (!out) throw RunError("cannot write " + file.string());
}

}  // namespace

int run_audit(const Options& options) {
    HostRun run(options);
    run.open_drawing();
    run.load_plugin();
    Session& session = run.session();
    // What the module prints while it labels (the copies, or the entities
    // being fixed) is not the audit's output.
    session.set_echo(nullptr);
    std::ostream& out = std::cout;
    const auto say = [&](const std::string& line) {
        if (!options.quiet) out << line << "\n";
    };

    try {
        const audit::Report report = audit::audit_drawing(session);
        say(audit::settings_line(report));
        if (!options.quiet) audit::write_findings(report, out);
        say(audit::summary_line(report));
        if (!options.json.empty()) write_file(options.json, [&](std::ostream& o) { audit::write_json(report, o); });
        if (!options.svg.empty())
            audit::write_findings_svg(session.drawing(), report, 2 * report.label_offset, options.svg);
        if (!options.fix) {
            // `end` normally leaves through _Exit after flushing only the C streams, so what
            // std::cout still holds has to go out first.
            out.flush();
            return run.end(exit_status(report, options.strict));
        }

        // From here the session's drawing is changed in place. It is saved before the second
        // audit, which reads the same session, and the exit status comes from that second report,
        // so errors that were mended no longer count.
        audit::fix_drawing(session, report);
        session.drawing().save(options.output);
        say("fixed: " + std::to_string(report.fix.relabel.size()) + " entities labelled again, " +
            std::to_string(report.fix.erase.size()) + " texts taken out; saved to " + options.output.string());
        const audit::Report after = audit::audit_drawing(session);
        say("after the fix " + audit::summary_line(after));
        out.flush();
        return run.end(exit_status(after, options.strict));
    } catch (const RunError&) {
        // Passed on unchanged; other exceptions are turned into RunError, keeping their message.
        throw;
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
}

}  // namespace qrv::app
