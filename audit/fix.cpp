#include "audit/fix.h"

#include <stdexcept>

namespace qrv::audit {

namespace {

// Handles per selection line: the lines add up until an empty one.
constexpr std::size_t kHandlesPerLine = 64;

}  // namespace

void fix_drawing(Session& session, const Report& report) {
    dxf::Drawing& drawing = session.drawing();
    for (dxf::RecordId id : report.fix.erase) drawing.erase_entity(id);
    if (report.fix.relabel.empty()) return;

    // The settings dialog is answered with OK, then the entities are
    // selected by handle.
    std::vector<std::string> answers{""};
    for (std::size_t k = 0; k < report.fix.relabel.size(); k += kHandlesPerLine) {
        std::string line = "H";
        for (std::size_t i = k; i < report.fix.relabel.size() && i < k + kHandlesPerLine; ++i)
            line += " " + report.fix.relabel[i];
        answers.push_back(std::move(line));
    }
    answers.emplace_back("");
    const std::size_t alerts_before = session.alerts().size();
    session.set_answers(answers_from_list(answers, "audit --fix"));
    session.run_command_line("(c_selqrv \"Auto\")");
    if (session.failed()) throw std::runtime_error("labelling again failed: " + session.failure());
    if (session.answer_line() < static_cast<long>(answers.size())) {
        std::string why;
        for (std::size_t i = alerts_before; i < session.alerts().size(); ++i) why += " " + session.alerts()[i];
        throw std::runtime_error("the module stopped before it labelled the entities again:" + why);
    }
}

}  // namespace qrv::audit
