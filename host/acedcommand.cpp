// acedcommand.cpp - acedCommand: runs one of the host's own commands from
// the answers the caller lists.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <forward_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/commands/command_set.h"
#include "host/input/case.h"
#include "host/session.h"
#include "shell/host.h"

namespace {

std::string number_text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string point_text(const double* point, bool three_d) {
    std::string text = number_text(point[0]) + "," + number_text(point[1]);
    if (three_d) text += "," + number_text(point[2]);
    return text;
}

// The command's name without the prefixes that scripts put before it
// ("_" for the English name, "." for the built-in one, "-" for the
// command-line form).
std::string command_name(std::string_view name) {
    while (!name.empty() && (name.front() == '_' || name.front() == '.' || name.front() == '-')) name.remove_prefix(1);
    return qrv::upper_case(name);
}

// The arguments as the answers the command's prompts would get: a text as
// the caller keeps it, a number or point spelt into `spelt`; false for a
// type acedCommand does not take.
bool collect_answers(int type, va_list args, std::vector<std::string_view>& answers,
                     std::forward_list<std::string>& spelt) {
    const auto add_spelt = [&](std::string text) { answers.push_back(spelt.emplace_front(std::move(text))); };
    while (type != 0 && type != RTNONE) {
        switch (type) {
        case RTSTR: {
            const char* text = va_arg(args, const char*);
            answers.push_back(text == nullptr ? std::string_view() : std::string_view(text));
            break;
        }
        case RTREAL:
        case RTANG:
            add_spelt(number_text(va_arg(args, double)));
            break;
        case RTSHORT:
        case RTLONG:
            add_spelt(std::to_string(va_arg(args, int)));
            break;
        case RTPOINT:
            add_spelt(point_text(va_arg(args, const double*), false));
            break;
        case RT3DPOINT:
            add_spelt(point_text(va_arg(args, const double*), true));
            break;
        default:
            return false;
        }
        type = va_arg(args, int);
    }
    return true;
}

}  // namespace

extern "C" LQRV_HOST_API int acedCommand(int type, ...) {
    // The module runs the TEXT command for every row of its line table.
    std::vector<std::string_view> answers;
    answers.reserve(8);
    std::forward_list<std::string> spelt;
    va_list args;
    va_start(args, type);
    const bool collected = collect_answers(type, args, answers, spelt);
    va_end(args);
    if (!collected || answers.empty()) return RTERROR;

    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr || !session->has_drawing()) return RTERROR;
    const std::string name = command_name(answers.front());
    // A text the TEXT command could not make is a refused entity, and is
    // reported as one when the command that asked for it ends.
    const auto failed = [&](const std::string& why) {
        session->print("\n" + why);
        if (name == "TEXT" || name == "DTEXT") session->note_refusal("the TEXT command: " + why);
        return RTERROR;
    };
    try {
        qrv::CommandAnswers rest(std::span<const std::string_view>(answers).subspan(1));
        if (name == "TEXT" || name == "DTEXT") {
            qrv::run_text_command(rest);
        } else if (name == "LAYER" || name == "LA") {
            qrv::run_layer_command(rest);
        } else {
            session->print("\nUnknown command \"" + std::string(answers.front()) + "\".");
            return RTERROR;
        }
        // Answers left over would be typed at the command prompt next: the
        // caller listed more than the command asked for.
        if (!rest.exhausted()) return RTERROR;
        return RTNORM;
    } catch (const qrv::CommandError& error) {
        return failed(error.message);
    } catch (const qrv::dxf::OutOfHandles& error) {
        if (!session->failed()) session->fail(error.what());  // as for acdbEntMake
        return RTERROR;
    } catch (const std::exception& error) {
        return failed(error.what());
    }
}
