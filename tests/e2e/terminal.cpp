/*
 * Runs a program on a new pseudo-terminal and drives it through the master end. Output reaches
 * screen_ only while wait_for or wait_exit is running, since both read through read_some; typing
 * reads nothing. Once wait_exit has reaped the child it sets exited_, and the destructor then
 * leaves that pid alone.
 */
#include "terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace qrv::e2e {

using Clock = std::chrono::steady_clock;

Terminal::Terminal(const std::vector<std::string>& argv, const std::filesystem::path& dir) {
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    struct winsize size = {};
    size.ws_row = 50;
    size.ws_col = 132;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) throw std::runtime_error("forkpty failed");
    if (child_ == 0) {
        // In the child, _exit skips the exit handlers and stream flushes inherited from the test
        // process.
        if (chdir(dir.c_str()) != 0) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
}

Terminal::~Terminal() {
    if (!exited_ && child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, &status_, 0);
    }
    if (master_ >= 0) close(master_);
}

bool Terminal::read_some(std::chrono::milliseconds limit) {
    struct pollfd ready = {master_, POLLIN, 0};
    int got = poll(&ready, 1, static_cast<int>(limit.count()));
    // A timeout or an interrupted poll is not the end of output, so the caller may try again.
    if (got <= 0) return got == 0 || errno == EINTR;
    char buffer[4096];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: the program closed its terminal
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool Terminal::wait_for(std::string_view text, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        // After "Command: x\r\nCommand: " the first wait leaves consumed_ at 9, so the next finds
        // the second prompt at 12.
        auto found = screen_.find(text, consumed_);
        if (found != std::string::npos) {
            consumed_ = found + text.size();
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // A negative limit must not reach poll, which would then wait forever.
        if (left.count() <= 0 || !read_some(left)) return false;
    }
}

void Terminal::type_line(std::string_view line) {
    std::string keys(line);
    keys += '\r';
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("cannot type on the terminal");
}

void Terminal::end_of_input() {
    struct termios modes = {};
    char eof = 4;
    // Takes the key the terminal is set to, with 4 (Ctrl-D) as the fallback.
    if (tcgetattr(master_, &modes) == 0) eof = static_cast<char>(modes.c_cc[VEOF]);
    if (write(master_, &eof, 1) != 1) throw std::runtime_error("cannot type on the terminal");
}

int Terminal::wait_exit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!exited_) {
        // Keep reading, so that the program never blocks on a full terminal.
        read_some(std::chrono::milliseconds(10));
        if (waitpid(child_, &status_, WNOHANG) == child_) {
            exited_ = true;
            break;
        }
        if (Clock::now() > deadline) return -1;
    }
    // Death by a signal also gives -1, the same as running out of time.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace qrv::e2e
