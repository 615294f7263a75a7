// command_level.cpp - the command prompt: AutoLISP calls and the host's own
// commands SETVAR, SAVE, OPEN and QUIT.
#include <cctype>
#include <string>

#include "host/blanks.h"
#include "host/lisp_reader.h"
#include "host/session.h"
#include "host/sysvars.h"

namespace qrv {

namespace {

// The first word of text (cut off it) and the rest.
std::string_view next_word(std::string_view& text) {
    // Both pieces are views into the caller's characters. " SAVE  my plan.dwg " gives SAVE and
    // leaves "my plan.dwg", so blanks inside a file name survive.
    text = trim_blanks(text);
    const auto end = text.find_first_of(kBlanks);
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : trim_blanks(text.substr(end));
    return word;
}

std::string command_name(std::string_view word) {
    // A leading _ (the untranslated command) or . (the built-in one) is
    // accepted as the real host accepts it.
    while (!word.empty() && (word.front() == '_' || word.front() == '.')) word.remove_prefix(1);
    std::string name(word);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool call_lisp(Session& session, std::string_view line) {
    const LispRead read = read_lisp_call(line);
    if (!read.call) {
        session.reject(read.error);
        return false;
    }
    // Owns the argument list until call_function returns, because the call receives only a pointer
    // to it.
    const ResbufList args = lisp_arguments(read.call->args);
    return session.call_function(read.call->name, args.get());
}

bool setvar(Session& session, std::string_view rest) {
    const std::string_view name = next_word(rest);
    // next_word has already trimmed rest, so a value of blanks alone is refused like a missing
    // one.
    if (name.empty() || rest.empty()) {
        session.reject("SETVAR needs a variable name and a value");
        return false;
    }
    if (!session.has_drawing()) {
        session.reject("SETVAR: no drawing is open");
        return false;
    }
    std::string why;
    if (set_sysvar_text(session.drawing(), name, rest, &why) != RTNORM) {
        session.reject("SETVAR: " + why);
        return false;
    }
    return true;
}

bool save(Session& session, std::string_view rest) {
    // A name on the line takes precedence over the session's default path.
    std::filesystem::path target = rest.empty() ? session.default_save_path() : std::filesystem::path(rest);
    if (target.empty()) {
        // Without a name the drawing would be written over the file it was
        // read from, which only a named output may do.
        session.reject("SAVE needs a file name (or qrv's -o)");
        return false;
    }
    if (!session.has_drawing()) {
        session.reject("SAVE: no drawing is open");
        return false;
    }
    // A failed write is turned into a rejection, which stops a script but lets an interactive user
    // try another name.
    try {
        session.drawing().save(target);
    } catch (const std::exception& error) {
        session.reject(std::string("SAVE: ") + error.what());
        return false;
    }
    session.print("\nSaved " + target.string());
    return true;
}

bool open(Session& session, std::string_view rest) {
    if (rest.empty()) {
        session.reject("OPEN needs a file name");
        return false;
    }
    try {
        // The file is read completely before open_drawing is called, so a read that throws never
        // gets as far as replacing the current drawing.
        session.open_drawing(Drawing::read(std::filesystem::path(rest)));
    } catch (const std::exception& error) {
        session.reject(std::string("OPEN: ") + error.what());
        return false;
    }
    return true;
}

}  // namespace

// Runs one line from the command prompt and returns false if it was refused. An empty line does
// nothing and counts as success.
bool Session::run_command_line(std::string_view line) {
    line = trim_blanks(line);
    if (line.empty()) return true;
    if (line.front() == '(') return call_lisp(*this, line);
    // A separate view is cut up, so that line stays whole for the unknown-command message.
    std::string_view rest = line;
    const std::string name = command_name(next_word(rest));
    if (name == "SETVAR") return setvar(*this, rest);
    if (name == "SAVE") return save(*this, rest);
    if (name == "OPEN") return open(*this, rest);
    // QUIT followed by anything else falls through and is rejected as unknown.
    if (name == "QUIT" && rest.empty()) {
        request_quit();
        return true;
    }
    reject("unknown command: " + std::string(line));
    return false;
}

// Reads and runs lines until QUIT, a failure or the end of the answers; true means that no failure
// was recorded.
bool Session::run_commands() {
    while (!quit_requested() && !failed()) {
        const Answer answer = ask_command("\nCommand: ");
        if (answer.kind == Answer::Kind::End) break;
        if (answer.kind == Answer::Kind::Esc) {
            print("\n*Cancel*");
            continue;
        }
        // The result can be ignored: in a script, reject has already set failed(), which ends the
        // loop. Calling an undefined function only prints an error, and the next line still runs.
        run_command_line(answer.text);
    }
    print("\n");
    return !failed();
}

}  // namespace qrv
