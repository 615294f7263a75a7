// terminal.h - a program run on a pseudo-terminal, read and typed at the way
// a person at the keyboard does: wait until the prompt shows, then type.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qrv::e2e {

class Terminal {
public:
    // Starts argv (argv[0] its path) in dir on a new pseudo-terminal.
    Terminal(const std::vector<std::string>& argv, const std::filesystem::path& dir);
    ~Terminal();  // kills the program when it is still running
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Waits until `text` appears after what earlier waits consumed; false
    // when it has not within the limit or the program ended first.
    bool wait_for(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Types the line and presses Enter.
    void type_line(std::string_view line);
    // Sends the end-of-input key (Ctrl-D).
    void end_of_input();
    // Waits for the program to end: its exit status, -1 after the limit.
    int wait_exit(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Everything the terminal has shown so far.
    const std::string& screen() const { return screen_; }

private:
    // Reads what is there within the limit; false at the end of the program's output.
    bool read_some(std::chrono::milliseconds limit);

    int master_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    int status_ = 0;
    std::string screen_;
    std::size_t consumed_ = 0;
};

}  // namespace qrv::e2e
