// module_loader.cpp - the plug-in file, the API version check and the
// dynamic linker stand-in behind acrxSysRegistry().
#include "host/module_loader.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "host/platform/library.h"
#include "host/session.h"

namespace qrv {

// Throws unless the file loads and has both exports. It only looks the functions up and calls
// neither; comparing the version is left to check_api_version.
PluginLibrary PluginLibrary::open(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code this call doesn't throw; a path that can't be examined gives false and is
    // reported as missing too.
    if (!std::filesystem::exists(file, error)) {
        throw std::runtime_error("cannot load the plug-in " + file.string() + ": no such file");
    }
    PluginLibrary plugin;
    std::string why;
    // The handle goes straight into plugin, so a throw further down unloads the library through
    // the destructor.
    plugin.handle_ = platform::load_library(file, why);
    if (plugin.handle_ == nullptr) throw std::runtime_error("cannot load the plug-in " + file.string() + ": " + why);
    plugin.entry_ = reinterpret_cast<LqrvEntryPoint>(platform::find_symbol(plugin.handle_, "acrxEntryPoint"));
    plugin.version_ = reinterpret_cast<LqrvApiVersionFn>(platform::find_symbol(plugin.handle_, "acrxGetApiVersion"));
    if (plugin.entry_ == nullptr || plugin.version_ == nullptr) {
        throw std::runtime_error("cannot load the plug-in " + file.string() +
                                 ": it does not export acrxEntryPoint and acrxGetApiVersion");
    }
    return plugin;
}

// Emptying the source leaves one owner of the handle; otherwise both destructors would unload the
// same library.
PluginLibrary::PluginLibrary(PluginLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      entry_(std::exchange(other.entry_, nullptr)),
      version_(std::exchange(other.version_, nullptr)) {}

PluginLibrary& PluginLibrary::operator=(PluginLibrary&& other) noexcept {
    // Moving onto itself would unload the library and then keep its dead handle and function
    // pointers.
    if (this != &other) {
        platform::unload_library(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        entry_ = std::exchange(other.entry_, nullptr);
        version_ = std::exchange(other.version_, nullptr);
    }
    return *this;
}

// The entry and version functions lie in the library, so copies of those pointers must not be
// called after this.
PluginLibrary::~PluginLibrary() {
    platform::unload_library(handle_);
}

// Only an equal number passes: a newer module is refused just as an older one is. The text in what
// begins the message.
void check_api_version(LqrvApiVersionFn version, const std::string& what) {
    if (version == nullptr) throw std::runtime_error(what + " does not tell its API version");
    const int found = version();
    if (found != LQRV_API_VERSION) {
        throw std::runtime_error(what + " was built for API version " + std::to_string(found) + ", this host has " +
                                 std::to_string(LQRV_API_VERSION) + "; it is not loaded");
    }
}

LinkerRecord& linker_record(Session& session) { return session.part<LinkerRecord>(); }

namespace {

// Keeps nothing itself: calls are noted in the newest session's record. Without a session they
// still succeed but leave no trace.
class DynamicLinker : public AcRxDynamicLinker {
public:
    bool unlockApplication(void* app) const override {
        if (Session* session = Session::newest()) linker_record(*session).unlocked.push_back(app);
        return true;
    }
    bool registerAppMDIAware(void* app) const override {
        if (Session* session = Session::newest()) linker_record(*session).mdi_aware.push_back(app);
        return true;
    }
};

// Knows one key, "DynamicLinker", in exactly that spelling; another key or null gives null.
class SystemRegistry : public AcRxDictionary {
public:
    AcRxObject* at(const char* key) const override {
        if (key != nullptr && std::strcmp(key, "DynamicLinker") == 0) return &linker_;
        return nullptr;
    }

private:
    // Mutable because at() is const yet hands out a non-const pointer. The registry keeps
    // ownership, so callers must not delete it.
    mutable DynamicLinker linker_;
};

}  // namespace

}  // namespace qrv

extern "C" LQRV_HOST_API AcRxDictionary* acrxSysRegistry(void) {
    // Made at the first call and kept until the process ends, so the pointers given out stay valid
    // from one session to the next.
    static qrv::SystemRegistry registry;
    return &registry;
}
