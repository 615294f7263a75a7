// libFuzzer target: answer lines at each kind of prompt the host reads.
//
// The first byte chooses the prompt, the second its options; the rest are
// the lines answered:
//   0  the command prompt: AutoLISP calls and host commands, and what the
//      module asks when it runs (SAVE and OPEN lines are dropped: a fuzzer
//      must not write or read files of its own choosing)
//   1  a point prompt, under acedInitGet options and keywords
//   2  the selection prompt
//   3  an entity pick
//   4  a settings dialog: one of the three commands, answered from its
//      dialog on
// A prompt is asked again while answers remain, as a command loop would.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/host.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

using qrv::Session;

bool names_a_file_command(std::string_view line) {
    std::string folded;
    for (char c : line) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded.find("save") != std::string::npos || folded.find("open") != std::string::npos;
}

// Asks while answers remain and the run has not stopped.
template <class Ask>
void ask_while_answers(Session& session, std::size_t lines, Ask ask) {
    for (std::size_t round = 0; round <= lines && !session.failed(); ++round) {
        const long before = session.answer_line();
        ask();
        if (session.answer_line() == before || session.answer_line() >= static_cast<long>(lines)) break;
    }
}

void point_prompts(Session& session, std::uint8_t options, std::size_t lines) {
    ask_while_answers(session, lines, [&] {
        acedInitGet(options & 0x7f, (options & 0x80) != 0 ? "Auto Line eXit _A L X" : nullptr);
        const ads_point base = {1, 2, 0};
        ads_point result = {0, 0, 0};
        if (acedGetPoint((options & 0x20) != 0 ? base : nullptr, "\nPoint: ", result) == RTKWORD) {
            char reply[512];
            acedGetInput(reply, (options & 0x40) != 0 ? 4 : sizeof reply);
        }
    });
}

void selection_prompts(Session& session, std::size_t lines) {
    ask_while_answers(session, lines, [] {
        ads_name ss = {0, 0};
        if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) acedSSFree(ss);
    });
}

void entity_picks(Session& session, std::uint8_t options, std::size_t lines) {
    ask_while_answers(session, lines, [&] {
        if ((options & 0x80) != 0) acedInitGet(options & 0x7f, "Undo eXit");
        ads_name entity = {0, 0};
        ads_point picked = {0, 0, 0};
        acedEntSel("\nSelect object: ", entity, picked);
    });
}

void dialog_run(Session& session, std::uint8_t options) {
    static const char* const commands[] = {"(c_selqrv \"Auto\")", "(c_pickqrv \"Auto\")", "(c_autodist)",
                                           "(c_selqrv \"Line\")"};
    session.run_command_line(commands[options % 4]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t kind = data[0] % 5;
    const std::uint8_t options = data[1];
    std::vector<std::string> lines = qrv::fuzz::lines_of({reinterpret_cast<const char*>(data) + 2, size - 2});
    if (kind == 0) std::erase_if(lines, names_a_file_command);
    const std::size_t count = lines.size();

    qrv::fuzz::FuzzHost host;
    host.answers(std::move(lines));
    Session& session = host.session();
    switch (kind) {
    case 0: session.run_commands(); break;
    case 1: point_prompts(session, options, count); break;
    case 2: selection_prompts(session, count); break;
    case 3: entity_picks(session, options, count); break;
    default: dialog_run(session, options); break;
    }
    return 0;
}
