// run.cpp - qrv run, and the setup every command shares.
#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/places.h"
#include "host/registry/registry.h"
#include "render/svg.h"
#include "host/sysvars.h"

namespace qrv::app {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTearDownAtEnd = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTearDownAtEnd = true;
#else
constexpr bool kTearDownAtEnd = false;
#endif
#else
constexpr bool kTearDownAtEnd = false;
#endif

}  // namespace

void end_process(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

HostRun::HostRun(const Options& options) : options_(options) {
    if (!options.transcript.empty()) {
        transcript_.open(options.transcript);
        if (!transcript_) throw RunError("cannot write the transcript " + options.transcript.string());
    }
    const bool shown = !options.quiet;
    // With -o - the drawing is what standard output carries.
    std::FILE* const line = options.output == "-" ? stderr : stdout;
    // The progress display prints twice for every entity: what ends no line
    // reaches the screen a few times a second rather than a write at a time
    // (a prompt is shown as the terminal is read: std::cin flushes it).
    using Clock = std::chrono::steady_clock;
    session_.set_echo([this, shown, line, flushed = Clock::now()](std::string_view text) mutable {
        if (shown) {
            std::fwrite(text.data(), 1, text.size(), line);
            const Clock::time_point now = Clock::now();
            if (text.find('\n') != std::string_view::npos || now - flushed >= std::chrono::milliseconds(50)) {
                std::fflush(line);
                flushed = now;
            }
        }
        if (transcript_.is_open()) transcript_ << text << std::flush;
    });
    set_install_folder(session_, options.install.empty() ? default_install_folder() : options.install);
    if (!options.registry.empty()) {
        try {
            load_registry_file(session_, options.registry);
        } catch (const std::exception& error) {
            throw RunError(error.what());
        }
    }
}

void HostRun::open_drawing() {
    try {
        if (options_.new_drawing) {
            session_.open_drawing(dxf::Drawing::make_new(std::filesystem::current_path() / "Drawing1.dwg"));
        } else {
            session_.open_drawing(dxf::Drawing::read(options_.drawing));
        }
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
    for (const std::string& set : options_.sets) {
        const auto equals = set.find('=');
        std::string why;
        if (set_sysvar_text(session_.drawing(), set.substr(0, equals), set.substr(equals + 1), &why) != RTNORM) {
            throw UsageError("--set " + set + ": " + why);
        }
    }
}

void HostRun::load_plugin() {
    const auto plugin = options_.plugin.empty() ? default_plugin() : options_.plugin;
    try {
        session_.load_plugin(plugin);
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
}

void HostRun::check_not_failed() const {
    if (session_.failed()) throw RunError(session_.failure());
}

// The picture first: a drawing it cannot show fails the run before the
// drawing is saved, and a failed save takes the new picture away again, so
// that a failed run leaves neither.
void HostRun::finish(const std::filesystem::path& target) {
    check_not_failed();
    const std::filesystem::path& picture = options_.svg;
    try {
        if (!picture.empty()) render::write_svg(session_.drawing(), picture);
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
    try {
        if (!target.empty()) session_.drawing().save(target);
    } catch (const std::exception& error) {
        std::error_code ignored;
        if (!picture.empty() && std::filesystem::is_regular_file(picture, ignored))
            std::filesystem::remove(picture, ignored);
        throw RunError(error.what());
    }
}

int HostRun::end(int status) {
    session_.announce_end();
    if constexpr (!kTearDownAtEnd) end_process(status);
    return status;
}

int run_script(const Options& options) {
    // The script is opened first: a missing script is found before any work.
    std::unique_ptr<AnswerSource> answers;
    try {
        answers = options.script == "-" ? answers_from_stream(std::cin, "standard input", false)
                                        : answers_from_file(options.script);
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
    HostRun run(options);
    run.open_drawing();
    run.load_plugin();
    // A SAVE without a path goes to -o; standard output takes one drawing,
    // the one at the end.
    run.session().set_default_save_path(options.output == "-" ? std::filesystem::path() : options.output);
    run.session().set_answers(std::move(answers));
    run.session().run_commands();
    run.finish(options.output);
    return run.end(0);
}

int run_render(const Options& options) {
    HostRun run(options);
    run.open_drawing();
    run.finish({});
    return 0;
}

}  // namespace qrv::app
