// The modal run of a dialog: each answer becomes a press or a change of one
// tile, checked against what that tile can take.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/blanks.h"
#include "host/dcl_standard_tiles.h"
#include "host/dialog_form.h"
#include "host/dialog_runtime.h"
#include "host/session.h"

namespace qrv {

namespace {

// Used when an edit_box has no edit_limit that reads as a whole number.
constexpr std::size_t kDefaultEditLimit = 132;

bool is_button(const TileState& tile) { return tile.kind == "button" || tile.kind == "image_button"; }
bool is_list(const TileState& tile) { return tile.kind == "list_box" || tile.kind == "popup_list"; }

// Accepts an optional minus and digits, nothing else: "-12" gives -12, while "", "-", "+5" and "
// 5" give nothing. The limit of nine characters keeps the result within a 32-bit long, so strtol
// cannot overflow.
std::optional<long> whole_number(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

// The fallback also serves when the attribute is there but is not a whole number.
long number_attribute(const TileState& tile, const char* name, long fallback) {
    auto value = whole_number(tile.definition->text(name));
    return value ? *value : fallback;
}

// Turns one answer at a time into a press or a change. The checks come first, so a rejected answer
// neither changes a value nor runs an action. It keeps only references, so the session and the
// dialog must outlive it.
class DialogAnswers {
public:
    DialogAnswers(Session& session, Dialog& dialog) : session_(session), dialog_(dialog) {}

    // The order of the tests matters: the end of the answers and ESC come before any look at the
    // text as a key. The typed word must be exactly ESC, in capitals and without blanks.
    void apply(const Answer& answer) {
        if (answer.kind == Answer::Kind::End) {
            dialog_.finish(DLGALLDONE);
        } else if (answer.kind == Answer::Kind::Esc || answer.text == "ESC") {
            press_cancel();
        } else if (trim_blanks(answer.text).empty()) {
            press_default();
        } else if (std::size_t equals = answer.text.find('='); equals != std::string::npos) {
            // Splits at the first equals sign, so "name=a=b" sets name to "a=b". Only the key is
            // trimmed: blanks in the value are kept for edit boxes, and "t= 1" is therefore
            // rejected for a toggle.
            change(trimmed(answer.text.substr(0, equals)), answer.text.substr(equals + 1));
        } else {
            press_named(trimmed(answer.text));
        }
    }

private:
    static std::string trimmed(std::string_view text) { return std::string(trim_blanks(text)); }

    void reject(const std::string& why) { session_.reject("Dialog " + dialog_.name() + ": " + why); }

    // The tile an answer names, when the user can reach it.
    TileState* reachable(const std::string& key) {
        TileState* tile = dialog_.find(key);
        if (tile == nullptr) {
            reject("no tile \"" + key + "\"");
            return nullptr;
        }
        // Also catches a tile that is enabled itself but lies in a disabled cluster.
        if (!dialog_.is_enabled(*tile)) {
            reject("tile \"" + key + "\" is disabled");
            return nullptr;
        }
        return tile;
    }

    // A button flagged is_cancel goes before a tile that merely has the key "cancel". If the one
    // found is disabled, ESC is rejected and no other is tried.
    void press_cancel() {
        TileState* cancel = first_button([](const TileState& t) { return t.definition->flag("is_cancel"); });
        if (cancel == nullptr) cancel = dialog_.find("cancel");
        if (cancel == nullptr) return reject("ESC: there is no cancel button");
        if (!dialog_.is_enabled(*cancel)) return reject("ESC: the cancel button \"" + cancel->key + "\" is disabled");
        press(*cancel, "1");
    }

    // Looks for the is_default flag first, then the key "accept", then "yes".
    void press_default() {
        TileState* button = first_button([](const TileState& t) { return t.definition->flag("is_default"); });
        if (button == nullptr) button = dialog_.find("accept");
        if (button == nullptr) button = dialog_.find("yes");
        if (button == nullptr) return reject("Enter: there is no default button");
        if (!dialog_.is_enabled(*button)) return reject("Enter: the default button \"" + button->key + "\" is disabled");
        press(*button, "1");
    }

    // Goes through the tiles in file order, so the first of several flagged buttons wins.
    template <class Test>
    TileState* first_button(Test test) {
        for (TileState& tile : dialog_.tiles())
            if (is_button(tile) && test(tile)) return &tile;
        return nullptr;
    }

    void press_named(const std::string& key) {
        TileState* tile = reachable(key);
        if (tile == nullptr) return;
        // For a radio button the bare key is enough, the same as key=1.
        if (tile->kind == "radio_button") return select_radio(*tile);
        if (!is_button(*tile)) return reject("\"" + key + "\" is a " + tile->kind + ", not a button: answer " + key + "=value");
        press(*tile, "1");
    }

    // A button without an action of its own still closes the dialog when
    // it is the OK or the cancel button, as those always do.
    void press(TileState& button, const std::string& value) {
        // When an action ran, closing the dialog is left to it. Without one, a button that is
        // neither cancel, default nor "accept" leaves the dialog open.
        if (dialog_.run_action(button, value)) return;
        if (button.definition->flag("is_cancel")) dialog_.finish(DLGCANCEL);
        else if (button.definition->flag("is_default") || button.key == "accept") dialog_.finish(DLGOK);
    }

    void select_radio(TileState& button) {
        // The values are set before the actions run, so a callback already sees the new selection.
        dialog_.set_value(button, "1");
        dialog_.run_action(button, "1");
        if (button.radio_cluster >= 0) {
            TileState& cluster = dialog_.tiles()[button.radio_cluster];
            // The cluster's action runs only for a callback of its own. Otherwise run_action would
            // fall back to the dialog's default callback, which may just have run for the button.
            if (cluster.callback != NULLCB) dialog_.run_action(cluster, button.key);
        }
    }

    // Toggles, lists, edit boxes and sliders that pass their check reach the two calls at the end,
    // which store the value and then run the action. Buttons and radio tiles return earlier
    // through press or select_radio, and other kinds are rejected.
    void change(const std::string& key, const std::string& value) {
        TileState* tile = reachable(key);
        if (tile == nullptr) return;
        const std::string quoted = "\"" + key + "\"";
        if (is_button(*tile)) {
            // The value given takes the place of the usual "1": "go=2" runs the action of go with
            // "2".
            if (value.empty()) return reject("button " + quoted + " is pressed with a value that is not empty");
            return press(*tile, value);
        }
        if (tile->kind == "toggle") {
            if (value != "0" && value != "1") return reject("toggle " + quoted + " takes 0 or 1, not \"" + value + "\"");
        } else if (is_list(*tile)) {
            // valid_list_value has already reported the reason when it returns false.
            if (!valid_list_value(*tile, value)) return;
        } else if (tile->kind == "edit_box") {
            std::size_t limit = static_cast<std::size_t>(number_attribute(*tile, "edit_limit", kDefaultEditLimit));
            if (value.size() > limit)
                return reject("edit box " + quoted + " takes at most " + std::to_string(limit) + " characters");
        } else if (tile->kind == "radio_button") {
            if (value != "1") return reject("radio button " + quoted + " can only be selected (=1)");
            return select_radio(*tile);
        } else if (is_radio_cluster_tile(tile->kind)) {
            TileState* button = dialog_.find(value);
            // The pointer difference gives this cluster's index in the tile list. A button that
            // belongs to another cluster is refused, even though its key exists.
            if (button == nullptr || button->radio_cluster != static_cast<int>(tile - dialog_.tiles().data()))
                return reject(quoted + " has no radio button \"" + value + "\"");
            // The cluster passed this test in reachable, but a single button in it may still be
            // disabled.
            if (!dialog_.is_enabled(*button)) return reject("radio button \"" + value + "\" is disabled");
            return select_radio(*button);
        } else if (tile->kind == "slider") {
            auto number = whole_number(value);
            // The limits may stand in either order: min_value 10 with max_value 0 accepts 0 to 10.
            long low = number_attribute(*tile, "min_value", 0), high = number_attribute(*tile, "max_value", 10000);
            if (!number || *number < std::min(low, high) || *number > std::max(low, high))
                return reject("slider " + quoted + " takes a whole number from " + std::to_string(low) + " to " +
                              std::to_string(high));
        } else {
            return reject(quoted + " is a " + tile->kind + ", which cannot be changed");
        }
        dialog_.set_value(*tile, value);
        dialog_.run_action(*tile, value);
    }

    // An index, or for a list that allows several, indices separated by blanks.
    bool valid_list_value(const TileState& tile, const std::string& value) {
        // Only a list_box can take several entries; the flag has no effect on a popup_list.
        bool several = tile.kind == "list_box" && tile.definition->flag("multiple_select");
        std::size_t count = 0, pos = 0;
        while (pos < value.size()) {
            std::size_t end = value.find(' ', pos);
            std::string part = value.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? value.size() : end + 1;
            // With several allowed, "0  2" counts as two entries because the empty part between
            // the blanks is skipped. For a single choice an empty part is rejected as no entry.
            if (part.empty() && several) continue;
            auto index = whole_number(part);
            if (!index || *index < 0 || *index >= static_cast<long>(tile.items.size())) {
                reject("list \"" + tile.key + "\" has " + std::to_string(tile.items.size()) + " entries: no entry \"" +
                       part + "\"");
                return false;
            }
            ++count;
        }
        // An empty value is rejected too, so an answer cannot clear a list's selection.
        if (count == 0 || (count > 1 && !several)) {
            reject("list \"" + tile.key + "\" takes " + (several ? "entry numbers" : "one entry number") +
                   " from 0, not \"" + value + "\"");
            return false;
        }
        return true;
    }

    Session& session_;
    Dialog& dialog_;
};

}  // namespace

// Asks until something has set a status, whether an action, a button's default closing or the end
// of the answers. A dialog that is already finished asks nothing and returns its status at once.
int run_dialog(Session& session, Dialog& dialog) {
    dialog.running = true;
    DialogAnswers answers(session, dialog);
    while (!dialog.finished()) {
        // The form is printed again before each question, so it shows what the last answer
        // changed.
        if (session.interactive()) session.print(render_form(dialog));
        answers.apply(session.ask("\nDialog " + dialog.name() + ": "));
    }
    dialog.running = false;
    return dialog.status();
}

}  // namespace qrv
