// session.cpp - the open drawings and the module of one host process.
//
// The answers, the command line and the AutoLISP functions keep their state
// in their own files (answers.cpp, command_line.cpp, autolisp_api.cpp).
#include "host/session.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "host/module_loader.h"
#include "host/names.h"

namespace qrv {

namespace {

// Sessions live one inside the other (a test may make a second one); the C
// functions work on the newest.
std::vector<Session*>& live_sessions() {
    static std::vector<Session*> sessions;
    return sessions;
}

intptr_t next_drawing_serial() {
    static intptr_t serial = 0;
    return ++serial;
}

struct OpenDrawing {
    std::unique_ptr<dxf::Drawing> drawing;
    intptr_t serial;
};

}  // namespace

struct Session::Impl {
    std::vector<OpenDrawing> drawings;
    std::size_t current = 0;

    LqrvEntryPoint entry = nullptr;
    std::optional<PluginLibrary> plugin;
    // Its address is the application handle that goes with every message.
    char app_token = 0;

    bool quit = false;
    std::filesystem::path default_save_path;
    // While the session ends, no drawing is announced as the next current one.
    bool ending = false;
};

Session::Session() : impl_(std::make_unique<Impl>()) { live_sessions().push_back(this); }

Session::~Session() {
    // The module may still call back into this session while it is told
    // that its drawings go and that it is unloaded.
    impl_->ending = true;
    try {
        while (!impl_->drawings.empty()) close_drawing(impl_->drawings.size() - 1);
        unload_module();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qrv: while closing the session: %s\n", error.what());
    }
    // A later session made at the same address must not inherit the budget.
    fail_result_buffers_after(-1);
    auto& sessions = live_sessions();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
}

std::size_t Session::new_part_index() {
    static std::atomic<std::size_t> parts_known{0};
    return parts_known++;
}

Session* Session::newest() {
    auto& sessions = live_sessions();
    return sessions.empty() ? nullptr : sessions.back();
}

Session& Session::get() {
    Session* session = newest();
    if (session == nullptr) throw std::logic_error("no host session is live");
    return *session;
}

// ---- drawings ----

std::size_t Session::open_drawing(std::unique_ptr<dxf::Drawing> drawing) {
    if (!drawing) throw std::invalid_argument("open_drawing: no drawing");
    for (const std::string& warning : drawing->warnings()) print("\nWarning: " + drawing->path().string() + ": " + warning);
    impl_->drawings.push_back({std::move(drawing), next_drawing_serial()});
    make_current(impl_->drawings.size() - 1);
    return impl_->drawings.size() - 1;
}

void Session::make_current(std::size_t index) {
    if (index >= impl_->drawings.size()) throw std::out_of_range("make_current: no such drawing");
    impl_->current = index;
    send_module_message(AcRx::kLoadDwgMsg);
}

void Session::close_drawing(std::size_t index) {
    if (index >= impl_->drawings.size()) throw std::out_of_range("close_drawing: no such drawing");
    // The message goes while the drawing is still current, so that what the
    // module undoes is undone in that drawing.
    impl_->current = index;
    send_module_message(AcRx::kUnloadDwgMsg);
    impl_->drawings.erase(impl_->drawings.begin() + static_cast<std::ptrdiff_t>(index));
    if (impl_->drawings.empty() || impl_->ending) {
        impl_->current = 0;
        return;
    }
    make_current(std::min(index, impl_->drawings.size() - 1));
}

bool Session::has_drawing() const { return !impl_->drawings.empty(); }

dxf::Drawing& Session::drawing() {
    if (impl_->drawings.empty()) throw std::logic_error("no drawing is open");
    return *impl_->drawings[impl_->current].drawing;
}

std::size_t Session::current_index() const { return impl_->current; }
std::size_t Session::drawing_count() const { return impl_->drawings.size(); }

dxf::Drawing& Session::drawing_at(std::size_t index) { return *impl_->drawings.at(index).drawing; }

intptr_t Session::drawing_serial(std::size_t index) const { return impl_->drawings.at(index).serial; }

intptr_t Session::current_serial() const {
    return impl_->drawings.empty() ? 0 : impl_->drawings[impl_->current].serial;
}

dxf::Drawing* Session::drawing_by_serial(intptr_t serial) {
    for (auto& open : impl_->drawings) {
        if (open.serial == serial) return open.drawing.get();
    }
    return nullptr;
}

void Session::entity_name(dxf::RecordId id, ads_name out) const { make_entity_name(current_serial(), id, out); }

std::optional<Session::NamedRecord> Session::resolve(const ads_name name) {
    const auto ref = entity_ref(name);
    if (!ref) return std::nullopt;
    dxf::Drawing* owner = drawing_by_serial(ref->drawing_serial);
    if (owner == nullptr || !owner->is_live(ref->id)) return std::nullopt;
    return NamedRecord{owner, ref->id};
}

// ---- the module ----

void Session::attach_module(LqrvEntryPoint entry, LqrvApiVersionFn version) {
    if (entry == nullptr) throw std::invalid_argument("attach_module: no entry point");
    check_api_version(version, "the linked module");
    unload_module();
    impl_->entry = entry;
    send_module_message(AcRx::kInitAppMsg);
    // Every drawing already open is announced, the current one last so
    // that it stays current.
    const std::size_t current = impl_->current;
    for (std::size_t i = 0; i < impl_->drawings.size(); ++i) {
        if (i != current) make_current(i);
    }
    if (!impl_->drawings.empty()) make_current(current);
}

void Session::load_plugin(const std::filesystem::path& file) {
    PluginLibrary plugin = PluginLibrary::open(file);
    check_api_version(plugin.version(), file.string());
    LqrvEntryPoint entry = plugin.entry();
    unload_module();
    impl_->plugin.emplace(std::move(plugin));
    attach_module(entry, impl_->plugin->version());
}

void Session::unload_module() {
    if (impl_->entry == nullptr) return;
    send_module_message(AcRx::kUnloadAppMsg);
    impl_->entry = nullptr;
    impl_->plugin.reset();
}

void Session::announce_end() {
    for (std::size_t i = 0; i < impl_->drawings.size(); ++i) {
        impl_->current = i;
        send_module_message(AcRx::kUnloadDwgMsg);
    }
    unload_module();
}

bool Session::has_module() const { return impl_->entry != nullptr; }

void Session::send_module_message(AcRx::AppMsgCode message) {
    if (impl_->entry == nullptr) return;
    if (message == AcRx::kLoadDwgMsg || message == AcRx::kUnloadDwgMsg || message == AcRx::kInvkSubrMsg) {
        if (impl_->drawings.empty()) return;
    }
    impl_->entry(message, &impl_->app_token);
}

// ---- the command level's own state ----

bool Session::quit_requested() const { return impl_->quit; }
void Session::request_quit() { impl_->quit = true; }
void Session::withdraw_quit() { impl_->quit = false; }

bool Session::has_changes_nothing_saves() const {
    for (std::size_t i = 0; i < impl_->drawings.size(); ++i) {
        const bool saved_at_end = i == impl_->current && !impl_->default_save_path.empty();
        if (!saved_at_end && impl_->drawings[i].drawing->has_unsaved_changes()) return true;
    }
    return false;
}

void Session::set_default_save_path(std::filesystem::path path) { impl_->default_save_path = std::move(path); }
const std::filesystem::path& Session::default_save_path() const { return impl_->default_save_path; }

}  // namespace qrv
