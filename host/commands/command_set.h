// command_set.h - the host's own commands that acedCommand runs: TEXT
// and LAYER, each fed from the answers acedCommand was given.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dxf/drawing.h"

namespace qrv {

// The answers of one command, in the order its prompts ask for them: views
// of texts that outlast the command (the line table runs TEXT for every
// row, and a string per answer was a tenth of a row).
class CommandAnswers {
public:
    explicit CommandAnswers(std::span<const std::string_view> answers) : answers_(answers) {}
    // The next answer; nullopt once they have run out.
    std::optional<std::string_view> take() {
        if (next_ >= answers_.size()) return std::nullopt;
        return answers_[next_++];
    }
    bool exhausted() const { return next_ >= answers_.size(); }

private:
    std::span<const std::string_view> answers_;
    std::size_t next_ = 0;
};

// A host command did not get the answers it needs; nothing was made.
struct CommandError {
    std::string message;
};

// Each runs on the current drawing and throws CommandError.
void run_text_command(CommandAnswers& answers);
void run_layer_command(CommandAnswers& answers);

// Adds a layer with the default properties (colour 7, continuous, thawed,
// unlocked, on) unless the drawing has one of that name.
void ensure_layer(dxf::Drawing& drawing, std::string_view name);

}  // namespace qrv
