// command_line.cpp - the host's command line: acutPrintf, acedAlert, and
// the text that tests read back.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/session.h"

namespace qrv {

namespace {

struct CommandLine {
    std::string output;
    std::vector<std::string> alerts;
    std::function<void(std::string_view)> echo;
};

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// An alert box has no place on a command line, so the text is framed to
// stand out from the prompts around it.
std::string framed(std::string_view text) {
    const auto lines = split_lines(text);
    std::size_t width = 0;
    for (auto line : lines) width = std::max(width, line.size());
    const std::string rule = "+" + std::string(width + 2, '-') + "+\n";
    std::string box = "\n" + rule;
    for (auto line : lines) {
        box += "| ";
        box += line;
        box += std::string(width - line.size(), ' ');
        box += " |\n";
    }
    box += rule;
    return box;
}

}  // namespace

void Session::print(std::string_view text) {
    auto& line = part<CommandLine>();
    line.output += text;
    if (line.echo) line.echo(text);
}

void Session::alert(std::string_view text) {
    part<CommandLine>().alerts.emplace_back(text);
    print(framed(text));
}

const std::string& Session::output() const { return const_cast<Session*>(this)->part<CommandLine>().output; }

std::string Session::take_output() {
    std::string text;
    text.swap(part<CommandLine>().output);
    return text;
}

const std::vector<std::string>& Session::alerts() const {
    return const_cast<Session*>(this)->part<CommandLine>().alerts;
}

void Session::set_echo(std::function<void(std::string_view)> sink) { part<CommandLine>().echo = std::move(sink); }

}  // namespace qrv

extern "C" {

LQRV_HOST_API int acutPrintf(const char* format, ...) {
    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr || format == nullptr) return 0;
    // The progress display prints a line break, a "%s" and a carriage
    // return for every entity: texts with nothing to fill in, and a lone
    // "%s", are printed without formatting them.
    if (std::strchr(format, '%') == nullptr) {
        session->print(format);
        return static_cast<int>(std::strlen(format));
    }
    va_list args;
    va_start(args, format);
    if (std::strcmp(format, "%s") == 0) {
        const char* text = va_arg(args, const char*);
        va_end(args);
        if (text == nullptr) text = "(null)";  // as the C library prints it
        session->print(text);
        return static_cast<int>(std::strlen(text));
    }
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return 0;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.pop_back();
    session->print(text);
    return length;
}

LQRV_HOST_API int acedAlert(const char* text) {
    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr) return RTERROR;
    session->alert(text == nullptr ? "" : text);
    return RTNORM;
}

}  // extern "C"
