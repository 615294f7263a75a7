// answers.cpp - where the user's answers come from, and how the host asks
// for one.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <stdexcept>

#include "host/blanks.h"
#include "host/session.h"

namespace qrv {

namespace {

// Blanks before the semicolon are ignored. An empty line is not a comment, so it goes through as
// an empty answer.
bool is_comment(const std::string& line) { return trim_blanks(line).starts_with(';'); }

// Reads lines from a stream, skipping comment lines but counting them, so
// that a message names the line as the user's editor shows it.
class StreamAnswers : public AnswerSource {
public:
    // The stream is borrowed and must outlive this object; the other constructor takes ownership
    // of its file.
    StreamAnswers(std::istream& in, std::string name, bool interactive)
        : in_(&in), name_(std::move(name)), interactive_(interactive) {}
    StreamAnswers(std::unique_ptr<std::ifstream> file, std::string name)
        : file_(std::move(file)), in_(file_.get()), name_(std::move(name)), interactive_(false) {}

    std::optional<std::string> next_line() override {
        std::string line;
        while (std::getline(*in_, line)) {
            ++line_;
            // Drops the CR that a CRLF script leaves at the end of a line when it is read as LF
            // text.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!is_comment(line)) return line;
        }
        return std::nullopt;
    }
    long line_number() const override { return line_; }
    bool interactive() const override { return interactive_; }
    std::string name() const override { return name_; }

private:
    // Must stay declared before in_: members are initialised in this order, and in_ takes its
    // pointer from file_.
    std::unique_ptr<std::ifstream> file_;
    std::istream* in_;
    std::string name_;
    bool interactive_;
    long line_ = 0;
};

class ListAnswers : public AnswerSource {
public:
    ListAnswers(std::vector<std::string> lines, std::string name) : lines_(std::move(lines)), name_(std::move(name)) {}

    std::optional<std::string> next_line() override {
        while (next_ < lines_.size()) {
            const std::string& line = lines_[next_++];
            if (!is_comment(line)) return line;
        }
        return std::nullopt;
    }
    // next_ already points past the entry last handed out, so it equals that entry's position
    // counted from 1, skipped comments included.
    long line_number() const override { return static_cast<long>(next_); }
    bool interactive() const override { return false; }
    std::string name() const override { return name_; }

private:
    std::vector<std::string> lines_;
    std::string name_;
    std::size_t next_ = 0;
};

// The word must stand alone, in any case and with any blanks around it: " esc " cancels, while
// "ESC 1" is ordinary text.
bool is_escape(const std::string& line) {
    std::string word(trim_blanks(line));
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word == "ESC";
}

// The answer side of a session.
struct AnswerState {
    std::unique_ptr<AnswerSource> source;
    bool failed = false;
    std::string failure;
};

}  // namespace

std::unique_ptr<AnswerSource> answers_from_file(const std::filesystem::path& script) {
    std::error_code error;
    // On some systems a folder opens as a stream and only fails when read, which would look like
    // an empty script. With the error_code form a missing path does not throw here but goes on to
    // the open below, which reports it.
    if (std::filesystem::is_directory(script, error)) {
        throw std::runtime_error("cannot read the script " + script.string() + ": it is a folder");
    }
    auto file = std::make_unique<std::ifstream>(script);
    if (!*file) {
        throw std::runtime_error("cannot read the script " + script.string() + ": " + std::strerror(errno));
    }
    return std::make_unique<StreamAnswers>(std::move(file), script.string());
}

std::unique_ptr<AnswerSource> answers_from_stream(std::istream& in, std::string name, bool interactive) {
    return std::make_unique<StreamAnswers>(in, std::move(name), interactive);
}

std::unique_ptr<AnswerSource> answers_from_list(std::vector<std::string> lines, std::string name) {
    return std::make_unique<ListAnswers>(std::move(lines), std::move(name));
}

void Session::set_answers(std::unique_ptr<AnswerSource> source) { part<AnswerState>().source = std::move(source); }

bool Session::interactive() const {
    auto& state = const_cast<Session*>(this)->part<AnswerState>();
    // With no source set the session counts as not interactive, so reject then records a failure.
    return state.source && state.source->interactive();
}

long Session::answer_line() const {
    auto& state = const_cast<Session*>(this)->part<AnswerState>();
    return state.source ? state.source->line_number() : 0;
}

std::string Session::answer_position() const {
    auto& state = const_cast<Session*>(this)->part<AnswerState>();
    if (!state.source) return "";
    // Gives a prefix such as "plan.scr:12: ", naming the line last read.
    return state.source->name() + ":" + std::to_string(state.source->line_number()) + ": ";
}

bool Session::failed() const { return const_cast<Session*>(this)->part<AnswerState>().failed; }
const std::string& Session::failure() const { return const_cast<Session*>(this)->part<AnswerState>().failure; }

// Prints every message but keeps only the first in failure. Once failed is set, read_answer hands
// out no more answers and run_commands stops.
void Session::fail(std::string message) {
    auto& state = part<AnswerState>();
    print("\n" + message + "\n");
    // The first fault is the one the user must fix; what follows from it is noise.
    if (state.failed) return;
    state.failed = true;
    state.failure = std::move(message);
}

// Handles a wrong answer according to who gave it. A user at the keyboard sees the message and can
// try again; in a script the following lines may depend on the rejected one, so the session fails.
void Session::reject(std::string_view why) {
    std::string message = answer_position() + std::string(why);
    if (interactive()) {
        print("\n" + message);
        return;
    }
    fail(std::move(message));
}

namespace {

// What the command prompt and every other prompt share.
Answer read_answer(Session& session, AnswerState& state, std::string_view prompt, bool end_is_failure) {
    // Checked before the prompt is printed, so a failed session asks nothing more and uses up no
    // further lines.
    if (state.failed) return {};
    session.print(prompt);
    if (!state.source) return {};
    std::optional<std::string> line = state.source->next_line();
    if (!line) {
        // Running out is a fault only for a script in the middle of a command. An interactive user
        // who ends the input just gets the empty answer.
        if (end_is_failure && !state.source->interactive()) {
            session.fail(session.answer_position() + "the answers ran out while a command was still asking");
        }
        return {};
    }
    // A terminal shows what the user types, but script lines would be missing from the output, so
    // they are echoed after the prompt.
    if (!state.source->interactive()) session.print(*line);
    if (is_escape(*line)) return {Answer::Kind::Esc, *line};
    return {Answer::Kind::Text, std::move(*line)};
}

}  // namespace

// For prompts inside a command, where a script that ends too early is a failure.
Answer Session::ask(std::string_view prompt) { return read_answer(*this, part<AnswerState>(), prompt, true); }

Answer Session::ask_command(std::string_view prompt) {
    // Between commands the end of the script is the normal way to finish, so it is not reported as
    // a failure.
    return read_answer(*this, part<AnswerState>(), prompt, false);
}

}  // namespace qrv
