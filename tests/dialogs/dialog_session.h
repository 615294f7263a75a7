// dialog_session.h - driving a settings dialog as a user at the terminal
// would: every form the host shows is printed, so a test can read what a
// tile showed before the next answer.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "host/session.h"
#include "settings/settings_storage.h"
#include "tests/support/host_fixture.h"

namespace qrv::test {

class DialogSession : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Every command loads the settings before it shows its dialog.
        ASSERT_EQ(load_settings(kPickMode), 1);
        output();
    }

    // Answers typed at the terminal, one a line.  The end of the text is the
    // end of input, with which the host ends a running dialog with -1.
    void typed(const std::string &lines) {
        input_ = std::make_unique<std::istringstream>(lines);
        session().set_answers(answers_from_stream(*input_, "terminal", true));
    }

    // What the last form printed so far showed for the tile: its value, and
    // "(disabled)" after it when the tile could not be used.
    static std::string shown(const std::string &printed, const std::string &key) {
        const std::size_t line = printed.rfind("\n  " + key + " ");
        if (line == std::string::npos) {
            return "<no tile>";
        }
        const std::size_t end = printed.find('\n', line + 1);
        const std::string text = printed.substr(line, end == std::string::npos ? std::string::npos : end - line);
        const std::size_t open = text.find('[');
        const std::size_t close = text.find(']', open);
        std::string value = open == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
        if (text.find("(disabled)") != std::string::npos) {
            value += " (disabled)";
        }
        return value;
    }

private:
    std::unique_ptr<std::istringstream> input_;
};

}  // namespace qrv::test
