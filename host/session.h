// session.h - the state of one host process: the open drawings, the loaded
// module, the user's answers and the command line.
//
// The C functions of the host interface reach this state through
// Session::get(); tests make their own Session, run it, and read back what
// was printed and alerted.
#pragma once

#include "dxf/drawing.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../shell/host.h"

namespace qrv {

// One answer of the user, as the host reads it for a prompt.
struct Answer {
    enum class Kind {
        Text,  // a line as typed; an empty text is Enter
        Esc,   // the user pressed Esc (typed ESC)
        End    // the answers ran out (script end, Ctrl-D), or the run was stopped
    };
    Kind kind = Kind::End;
    std::string text;

    bool is_text() const { return kind == Kind::Text; }
};

// Where the answers come from: a script file, the terminal, a list.
class AnswerSource {
public:
    virtual ~AnswerSource() = default;
    // The next line, without its line ending; nullopt at the end.
    virtual std::optional<std::string> next_line() = 0;
    // Line number (from 1) of the line given last; 0 before the first.
    virtual long line_number() const = 0;
    // True for the terminal: prompts are shown before reading and nothing
    // is echoed; false for scripts and lists: each answer is echoed after
    // its prompt so that the transcript reads as if typed.
    virtual bool interactive() const = 0;
    // A name for messages: the script's path, "terminal", "label".
    virtual std::string name() const = 0;
};

std::unique_ptr<AnswerSource> answers_from_file(const std::filesystem::path& script);  // throws
std::unique_ptr<AnswerSource> answers_from_stream(std::istream& in, std::string name, bool interactive);
std::unique_ptr<AnswerSource> answers_from_list(std::vector<std::string> lines, std::string name);

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session the C functions work on: the newest live one.
    static Session& get();
    // The same, or null when no session is live (a C function called
    // outside any session answers with an error status instead).
    static Session* newest();

    // ---- drawings ----
    // Adds a drawing and makes it current (the module gets kLoadDwgMsg).
    std::size_t open_drawing(std::unique_ptr<dxf::Drawing> drawing);
    void make_current(std::size_t index);          // kLoadDwgMsg
    void close_drawing(std::size_t index);         // kUnloadDwgMsg
    bool has_drawing() const;
    dxf::Drawing& drawing();                            // the current one
    std::size_t current_index() const;
    std::size_t drawing_count() const;
    dxf::Drawing& drawing_at(std::size_t index);

    // ---- entity names (names.h) ----
    // The serial of the drawing at index: the first word of the names of its
    // records.  Serials start at 1 and are never reused in a process, so a
    // name of a closed drawing never names a record of another one.
    intptr_t drawing_serial(std::size_t index) const;
    intptr_t current_serial() const;  // 0 without a drawing
    // The open drawing with that serial, or null.
    dxf::Drawing* drawing_by_serial(intptr_t serial);
    // The name of a record of the current drawing.
    void entity_name(dxf::RecordId id, ads_name out) const;
    struct NamedRecord {
        dxf::Drawing* drawing;
        dxf::RecordId id;
    };
    // The drawing and live record that a name stands for; nullopt for a
    // selection-set name, a closed drawing or an erased record.
    std::optional<NamedRecord> resolve(const ads_name name);

    // ---- the module ----
    // A module linked into the same program (tests).
    void attach_module(LqrvEntryPoint entry, LqrvApiVersionFn version);
    // A plug-in file: dlopen, acrxGetApiVersion check, kInitAppMsg and
    // kLoadDwgMsg for the current drawing.  Throws std::runtime_error.
    void load_plugin(const std::filesystem::path& file);
    // kUnloadAppMsg, then forgets the module.
    void unload_module();
    // What the module hears when the host ends: kUnloadDwgMsg for every open
    // drawing, then kUnloadAppMsg.  The drawings stay open (qrv ends the
    // process without taking them apart).
    void announce_end();
    bool has_module() const;
    // Sends one application message to the module (nothing without one).
    // kLoadDwgMsg and kUnloadDwgMsg are sent by the drawing functions above.
    void send_module_message(AcRx::AppMsgCode message);

    // ---- answers ----
    void set_answers(std::unique_ptr<AnswerSource> source);
    // Shows (terminal) or records the prompt, reads one answer and echoes it
    // (script).  Comment lines (starting with ';') are skipped.  When the
    // answers run out while asking, a script run fails: the host reports it
    // with the script's last line number and every later ask gives End.
    Answer ask(std::string_view prompt);
    // The answer just read does not fit what is asked: report it with its
    // line number.  In a script (not interactive) the run stops: failed()
    // becomes true and every later ask gives End.
    void reject(std::string_view why);
    bool interactive() const;
    long answer_line() const;
    bool failed() const;
    const std::string& failure() const;
    void fail(std::string message);
    // The next line at the command prompt (shown or recorded, echoed like an
    // answer).  Unlike ask(), the answers running out here is the ordinary
    // end of a script and not a failure: End is given without a word.
    Answer ask_command(std::string_view prompt);
    // "NAME:LINE: " for messages about the answer read last ("" before any).
    std::string answer_position() const;

    // ---- command line ----
    void print(std::string_view text);               // acutPrintf
    void alert(std::string_view text);               // acedAlert: framed, recorded
    // Everything printed so far (tests), and clearing it.
    const std::string& output() const;
    std::string take_output();
    const std::vector<std::string>& alerts() const;
    // An entity the host would not make (acdbEntMake), with why.  Refusals
    // are counted by cause and reported when the command that asked ends:
    // a refused entity is never silent.
    void note_refusal(std::string cause);
    // Prints the refusals since the last report, once per cause with its
    // count; in a script the run then fails (nothing is saved).  False when
    // there were any.
    bool report_refusals();

    // Where printed text goes besides the buffer (qrv: stdout). Null: nowhere.
    void set_echo(std::function<void(std::string_view)> sink);

    // ---- the command level ----
    // One line at the command prompt: an AutoLISP call or a host command
    // (SETVAR, SAVE, OPEN, QUIT).  False when the line was rejected.
    bool run_command_line(std::string_view line);
    // Reads command lines from the answers until they end or QUIT.  Returns
    // false when the run failed.
    bool run_commands();
    bool quit_requested() const;
    void request_quit();
    // Any open drawing with changes that neither a SAVE nor the final save to
    // the default path (qrv's -o, which saves the current one) has written.
    bool has_changes_nothing_saves() const;

    // Where SAVE without a path writes (qrv's -o).  Empty: SAVE needs a
    // path, since the file a drawing was read from is only written over when
    // the user names it.
    void set_default_save_path(std::filesystem::path path);
    const std::filesystem::path& default_save_path() const;

    // ---- AutoLISP (autolisp_api.cpp) ----
    // Calls a function defined in the current drawing with the given
    // arguments (a list that stays the caller's), through kInvkSubrMsg.  An
    // undefined name prints "; error: no function definition: NAME".
    // False when the name is not defined.
    bool call_function(std::string_view name, const resbuf* args);
    // For tests of the module's error paths: acedDefun accepts the next
    // `count` definitions and refuses every one after them; -1 accepts all.
    void refuse_definitions_after(int count);
    // The same for memory: acutNewRb (and so every list the host makes)
    // gives null after the next `count` items; -1 never.
    void fail_result_buffers_after(int count);

    // The per-session state of one part of the host (dialog runtime,
    // registry stand-in, selection sets, ...), made on first use, so that
    // each part keeps its state in its own file.
    // Asked for by every call the module makes (the command line for each
    // print, the selection sets for each name): a part's slot is found by
    // a number of its own, not looked up by its type.
    template <class T>
    T& part() {
        static const std::size_t index = new_part_index();
        if (parts_.size() <= index) parts_.resize(index + 1);
        auto& slot = parts_[index];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    struct Impl;  // the core's own state (session.cpp)

private:
    void withdraw_quit();  // a QUIT asked again before it ends the session

    std::unique_ptr<Impl> impl_;
    static std::size_t new_part_index();
    std::vector<std::shared_ptr<void>> parts_;
};

}  // namespace qrv
