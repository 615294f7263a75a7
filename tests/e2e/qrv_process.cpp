/*
 * Runs a program in a child process under a time limit and hands back its exit code and output.
 * run_qrv puts the path of qrv before the arguments and leaves the rest to run_program, which
 * sends both output streams to files in the working folder and reads them back after the child has
 * ended. The file names are fixed, so runs that overlap in time need separate folders.
 */
#include "qrv_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qrv::e2e {

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

ProcessResult run_program(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                          std::chrono::seconds limit) {
    // With files instead of pipes, a child that prints a lot cannot block on a full pipe while the
    // parent only polls.
    const auto out_file = dir / ".qrv-stdout";
    const auto err_file = dir / ".qrv-stderr";
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The folder changes only after the opens, so a relative dir names the same files here as
        // in the parent.
        if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(args[0], args.data());
        _exit(127);
    }

    ProcessResult result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child, which would otherwise stay a zombie.
            waitpid(child, &status, 0);
            result.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal keeps exit_code at -1 with timed_out false; 126 can mean failed
    // setup, 127 a failed execv.
    if (!result.timed_out && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    result.out = read_file(out_file);
    result.err = read_file(err_file);
    std::filesystem::remove(out_file);
    std::filesystem::remove(err_file);
    return result;
}

ProcessResult run_qrv(const std::vector<std::string>& args, const std::filesystem::path& dir,
                      std::chrono::seconds limit) {
    std::vector<std::string> argv{QRV_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, dir, limit);
}

}  // namespace qrv::e2e
