// closure.cpp - qrv closure: do the lots close from the values written on
// the plan?
#include <fstream>
#include <iostream>

#include "app/run.h"
#include "audit/check.h"
#include "audit/closure.h"
#include "audit/closure_picture.h"
#include "audit/closure_report.h"

namespace qrv::app {

int run_closure(const Options& options) {
    HostRun run(options);
    run.open_drawing();
    run.load_plugin();
    Session& session = run.session();
    session.set_echo(nullptr);  // the module labelling the scratch copies
    try {
        const audit::LotReading reading = audit::read_lots(session);
        // A lot is judged by these two limits, which arrive already checked for sign and range by
        // the option parser.
        const audit::ClosureRules rules{options.precision, options.tolerance};
        const double unit = audit::metres_per_unit(reading.settings.field(4));
        std::vector<audit::LotClosure> closures;
        // Stays true when the drawing yields no lots, so such a run ends with status 0.
        bool all_pass = true;
        for (const audit::Lot& lot : reading.lots) {
            // Closed before the verdict is combined, so a failing lot does not stop the later ones
            // from being computed and printed. One closure is pushed per lot, in order:
            // closures[i] belongs to reading.lots[i], the pairing in which the picture receives
            // both lists.
            closures.push_back(audit::close_lot(lot, unit, rules));
            all_pass = all_pass && closures.back().passes;
            if (!options.quiet) std::cout << audit::closure_line(closures.back()) << "\n";
        }
        if (!options.quiet) std::cout << audit::closure_summary(closures) << "\n";
        if (!options.json.empty()) {
            std::ofstream out(options.json, std::ios::binary | std::ios::trunc);
            if (out) audit::write_closure_json(session.drawing().path(), rules, closures, out);
            // Closing flushes the last bytes, so the test after it covers the open, the writing
            // and the flush together.
            out.close();
            if (!out) throw RunError("cannot write " + options.json.string());
        }
        if (!options.svg.empty()) audit::write_closure_svg(session.drawing(), reading.lots, closures, options.svg);
        std::cout.flush();
        return run.end(all_pass ? 0 : 1);
    } catch (const RunError&) {
        throw;
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
}

}  // namespace qrv::app
