// options.cpp - reading qrv's command line.
#include "app/options.h"

#include <cmath>
#include <cstdlib>

namespace qrv::app {

namespace {

// A cursor over the arguments that only moves forward. It keeps a reference, so the vector must
// outlive the reader.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}
    bool done() const { return next_ >= args_.size(); }
    // Needs done() to be false: the index is not checked here.
    const std::string& take() { return args_[next_++]; }
    // The next argument is taken as the value even when it starts with '-', which is what lets "-o
    // -" name standard output. Only the end of the list counts as a missing value.
    std::string value_of(const std::string& option) {
        if (done()) throw UsageError(option + " needs a value");
        return take();
    }

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
};

// Words are matched whole and by case, so "Run" is refused. The help spellings are accepted in the
// command's place too, and lead to the same mode as --help given later.
Mode mode_of(const std::string& word) {
    if (word == "run") return Mode::Run;
    if (word == "label") return Mode::Label;
    if (word == "shell") return Mode::Shell;
    if (word == "render") return Mode::Render;
    if (word == "audit") return Mode::Audit;
    if (word == "closure") return Mode::Closure;
    if (word == "--help" || word == "-h" || word == "help") return Mode::Help;
    throw UsageError("unknown command '" + word + "' (qrv --help lists them)");
}

// The first '=' parts key from value, and the key may not be empty: "=5" is refused, while "A="
// passes with an empty value and "A=B=C" has the key A. HostRun::open_drawing cuts the --set texts
// at that same '=' without looking whether there is one, so it relies on this check.
void needs_key_value(const std::string& option, const std::string& value) {
    const auto equals = value.find('=');
    if (equals == std::string::npos || equals == 0) throw UsageError(option + " needs KEY=VALUE, not '" + value + "'");
}

double positive_number(const std::string& option, const std::string& value, bool zero_too) {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves `end` on the x and is
    // refused. An empty text would leave `end` on the terminator and look like a full match, hence
    // its own test. "inf", "nan" and an overflowing "1e999" do parse, and isfinite turns them
    // away; NaN would slip past both comparisons that follow.
    if (value.empty() || *end != '\0' || !std::isfinite(number) || number < 0 || (number == 0 && !zero_too))
        throw UsageError(option + " needs a " + (zero_too ? "number of 0 or more" : "number above 0") + ", not '" + value + "'");
    return number;
}

// Options taken by every command, and the ones of the command at hand.
bool read_option(Options& options, const std::string& word, ArgumentReader& reader) {
    // These flags tie options to commands. When a flag is false its branch is skipped and the word
    // falls through to the final `return false`, so "render --type X" is reported as an unknown
    // option.
    const bool labels = options.mode == Mode::Label;
    const bool audits = options.mode == Mode::Audit;
    const bool closes = options.mode == Mode::Closure;
    const bool writes = options.mode != Mode::Render && options.mode != Mode::Closure;
    if (word == "--help" || word == "-h") {
        // Replaces the mode already chosen; parse_options sees that and returns before it checks
        // the operands, so "qrv run --help" works without a script.
        options.mode = Mode::Help;
    } else if (word == "-o" && writes) {
        // A repeated single-valued option keeps its last value, whereas --tile, --select and --set
        // collect theirs in the order given.
        options.output = reader.value_of(word);
    } else if (word == "--svg") {
        options.svg = reader.value_of(word);
    } else if (word == "--type" && labels) {
        options.label_type = reader.value_of(word);
    } else if (word == "--tile" && labels) {
        options.tiles.push_back(reader.value_of(word));
        // Checked after it is stored; a refusal throws, and the half-filled options are dropped
        // with it.
        needs_key_value(word, options.tiles.back());
    } else if (word == "--select" && labels) {
        options.selects.push_back(reader.value_of(word));
    } else if (word == "--precision" && closes) {
        // A precision of 0 is refused, while a tolerance of 0, its default, is allowed.
        options.precision = positive_number(word, reader.value_of(word), false);
    } else if (word == "--tolerance" && closes) {
        options.tolerance = positive_number(word, reader.value_of(word), true);
    } else if (word == "--json" && (audits || closes)) {
        options.json = reader.value_of(word);
    } else if (word == "--strict" && audits) {
        options.strict = true;
    } else if (word == "--fix" && audits) {
        options.fix = true;
    } else if (word == "--install") {
        options.install = reader.value_of(word);
    } else if (word == "--registry") {
        options.registry = reader.value_of(word);
    } else if (word == "--set") {
        options.sets.push_back(reader.value_of(word));
        needs_key_value(word, options.sets.back());
    } else if (word == "--quiet" || word == "-q") {
        options.quiet = true;
    } else if (word == "--transcript") {
        options.transcript = reader.value_of(word);
    } else if (word == "--plugin") {
        options.plugin = reader.value_of(word);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// The first word must be the command, because it decides which options are known. After it,
// options and operands may be mixed; they are sorted out in one pass, and only then are the
// operand count and the rules between options checked.
Options parse_options(const std::vector<std::string>& args) {
    Options options;
    if (args.empty()) throw UsageError("no command given (qrv --help lists them)");
    ArgumentReader reader(args);
    options.mode = mode_of(reader.take());
    if (options.mode == Mode::Help) return options;

    std::vector<std::string> operands;
    while (!reader.done()) {
        const std::string word = reader.take();
        // Accepted once, and only before the first operand. In other places it goes on to
        // read_option, which does not know it, and ends as an unknown option.
        if (word == "--new" && (options.mode == Mode::Run || options.mode == Mode::Shell) && operands.empty() &&
            !options.new_drawing) {
            options.new_drawing = true;
        } else if (word.size() > 1 && word.front() == '-') {
            // A lone "-" is too short for this branch and becomes an operand, as in "run a.dxf -",
            // where it stands for a script on standard input.
            if (!read_option(options, word, reader)) throw UsageError("unknown option '" + word + "'");
            if (options.mode == Mode::Help) return options;
        } else {
            operands.push_back(word);
        }
    }

    // The drawing first (unless --new), then the script of run.
    const std::size_t wanted = (options.new_drawing ? 0 : 1) + (options.mode == Mode::Run ? 1 : 0);
    // `wanted` is 2 for run, 1 for run --new, 0 for shell --new and 1 otherwise. With "run a.dxf",
    // one operand of two is present, so the script is what is missing; with "run" alone the
    // drawing is named first.
    if (operands.size() < wanted) {
        throw UsageError(std::string(options.mode == Mode::Run && operands.size() + 1 == wanted ? "no script given"
                                                                                                : "no drawing given"));
    }
    // More operands than wanted means index `wanted` exists, and it is the first one too many.
    if (operands.size() > wanted) throw UsageError("unexpected argument '" + operands[wanted] + "'");
    // `next` lets the script be operand 1 after a drawing, or operand 0 with --new.
    std::size_t next = 0;
    if (!options.new_drawing) options.drawing = operands[next++];
    if (options.mode == Mode::Run) options.script = operands[next++];
    if (options.mode == Mode::Render && options.svg.empty()) throw UsageError("render needs --svg FILE");
    // --fix and -o must come together or not at all: the two sides differ exactly when one is
    // given without the other, and `fix` then tells which message fits.
    if (options.mode == Mode::Audit && options.fix != !options.output.empty())
        throw UsageError(options.fix ? "audit --fix needs -o OUT" : "audit writes a drawing (-o) only with --fix");
    return options;
}

// A raw string, printed as it stands, line breaks included; a closing parenthesis followed
// directly by a double quote would end it early. The defaults it quotes (Auto, 10000, 0) are set
// in Options and the exit statuses in main.cpp, so a change there has to be repeated here.
const char* usage_text() {
    return R"(qrv - a stand-in CAD host that runs the label_qrv plug-in on DXF drawings

usage:
  qrv label DRAWING [-o OUT] [--svg FILE] [--type TYPE] [--tile KEY=VALUE]... [--select LINE]...
      Labels every straight segment: runs (c_selqrv "TYPE") (TYPE defaults to Auto),
      answers the settings dialog with the --tile values and OK, selects with the
      --select lines (default ALL) and saves to OUT, or to NAME-labelled.dxf beside
      the drawing.  It ends with one line: the segments labelled, how many went to
      the line table, the layer and where the drawing was saved.
  qrv run DRAWING|--new SCRIPT|- [-o OUT] [--svg FILE]
      Plays a script of answers (one per line; ';' starts a comment line; '-' reads
      standard input).  At the command prompt a line is an AutoLISP call such as
      (c_selqrv "Auto"), or SETVAR name value, SAVE [path], OPEN path, QUIT.
      With -o the drawing is saved to OUT at the end.
  qrv shell DRAWING|--new [-o OUT]
      The command line on the terminal.  Ctrl-D inside a command cancels it (Esc;
      a dialog ends as when the host closes it); Ctrl-D at the Command: prompt
      ends the shell as QUIT does.  With changes that nothing will save, QUIT and
      Ctrl-D say so and ask once more.  With -o the drawing is saved to OUT at the end.
  qrv render DRAWING --svg FILE
      Writes a picture of the drawing.
  qrv audit DRAWING [--json FILE] [--svg FILE] [--strict] [--fix -o OUT]
      Checks every label against what the plug-in would write for its segment now,
      with the drawing's stored settings.  One line per finding (kind, entity handle,
      segment from 0, the label's text, what it should say, the label's handle and
      place), then the count of each kind.  Errors: stale (a label says another
      bearing or distance), missing (a segment without label or line number), orphan
      (a label beside no segment), table (a line-table row that does not match its
      segment, a number used twice or on no segment).  Warnings: duplicate (the same
      label twice for one segment), overlap (two labels' boxes overlap), closing (the
      closing side of a closed polyline, left unlabelled by design).
      --json writes the same as one object; --svg the drawing with the findings marked.
      --fix takes out the labels of every entity with an error or a duplicate and has
      the plug-in label it again, takes out orphans and stale rows, saves to OUT and
      audits OUT (its summary is printed last and gives the exit status).
      Exit status 0 without errors (and, with --strict, without warnings), 1 otherwise.
  qrv closure DRAWING [--json FILE] [--svg FILE] [--precision N] [--tolerance D]
      Walks every closed polyline (closed, or ending on its first vertex) with the
      bearings and distances its labels state (beside each side, or in the line
      table, found as audit finds them; a side without a label from the geometry)
      and reports per lot the sides, the misclosure and its bearing, the perimeter,
      the precision 1:N and the area from the labels beside the drawn one.  A lot
      passes with N of at least --precision (default 10000) or a misclosure within
      --tolerance drawing units (default 0).  Exit status 0 when every lot passes.

OUT is written through a symbolic link into the file it points to, keeps the
permission bits of a file it replaces, and is written straight into when it is a
device or a pipe; -o - writes the drawing to standard output (the command line
then goes to standard error).

common options:
  --install DIR        installation folder of the plug-in (holds dcl/); default: qrv's
                       folder, or PREFIX/share/label_qrv for qrv installed in PREFIX/bin
  --registry FILE      registry values from a REGEDIT4 file
  --set VAR=VALUE      sets a system variable before the run (repeatable)
  --plugin FILE        the plug-in to load; default: label_qrv.so (label_qrv.arx on
                       Windows) beside qrv, or in PREFIX/lib/label_qrv
  --quiet              prints nothing on standard output
  --transcript FILE    also writes the command line to FILE
  --help               this text

exit status: 0 on success; 1 when the run fails (an unreadable drawing or script,
a plug-in that cannot be loaded, a script line that does not fit, answers that ran
out, an entity the host refused to make, a failed save); 2 for a bad command line.  Each failure is one line on
standard error.  A run that fails writes nothing at its end (no OUT, no
NAME-labelled.dxf, no --svg picture), but a SAVE line that a script ran before
the failure has written its file (SAVE alone writes OUT), and that file stays.
The drawing read is only written over when it is named as the output.
)";
}

}  // namespace qrv::app
