// refusals.cpp - entities the host would not make, reported by cause when
// the command that asked for them ends.
#include <string>
#include <utility>
#include <vector>

#include "host/session.h"

namespace qrv {

namespace {

struct Refusals {
    std::vector<std::pair<std::string, long>> by_cause;  // in the order first seen
};

}  // namespace

void Session::note_refusal(std::string cause) {
    auto& causes = part<Refusals>().by_cause;
    for (auto& [known, count] : causes) {
        if (known == cause) {
            ++count;
            return;
        }
    }
    causes.emplace_back(std::move(cause), 1);
}

bool Session::report_refusals() {
    auto& causes = part<Refusals>().by_cause;
    if (causes.empty()) return true;
    std::vector<std::string> lines;
    for (const auto& [cause, count] : causes)
        lines.push_back("the host refused " + std::to_string(count) + (count == 1 ? " entity: " : " entities: ") + cause);
    causes.clear();
    // A drawing that lacks what the command made is no result to save: in a
    // script the first cause is the run's failure (fail prints it).
    const bool failing = !interactive();
    if (failing) fail(lines.front() + "; nothing saved");
    for (std::size_t i = failing ? 1 : 0; i < lines.size(); ++i) print("\n** " + lines[i]);
    return false;
}

}  // namespace qrv
