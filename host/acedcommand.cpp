// acedcommand.cpp - acedCommand: runs one of the host's own commands from
// the answers the caller lists.
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "host/commands/command_set.h"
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
std::string command_name(std::string name) {
    std::size_t start = 0;
    while (start < name.size() && (name[start] == '_' || name[start] == '.' || name[start] == '-')) ++start;
    name.erase(0, start);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The arguments as the answers the command's prompts would get; false for
// a type acedCommand does not take.
bool collect_answers(int type, va_list args, std::vector<std::string>& answers) {
    while (type != 0 && type != RTNONE) {
        switch (type) {
        case RTSTR: {
            const char* text = va_arg(args, const char*);
            answers.emplace_back(text == nullptr ? "" : text);
            break;
        }
        case RTREAL:
        case RTANG:
            answers.push_back(number_text(va_arg(args, double)));
            break;
        case RTSHORT:
        case RTLONG:
            answers.push_back(std::to_string(va_arg(args, int)));
            break;
        case RTPOINT:
            answers.push_back(point_text(va_arg(args, const double*), false));
            break;
        case RT3DPOINT:
            answers.push_back(point_text(va_arg(args, const double*), true));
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
    std::vector<std::string> answers;
    answers.reserve(8);
    va_list args;
    va_start(args, type);
    const bool collected = collect_answers(type, args, answers);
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
        qrv::CommandAnswers rest({std::make_move_iterator(answers.begin() + 1), std::make_move_iterator(answers.end())});
        if (name == "TEXT" || name == "DTEXT") {
            qrv::run_text_command(rest);
        } else if (name == "LAYER" || name == "LA") {
            qrv::run_layer_command(rest);
        } else {
            session->print("\nUnknown command \"" + answers.front() + "\".");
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
