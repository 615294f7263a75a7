// module_loader.h - loading the module as a plug-in file, and the dynamic
// linker that the module reaches through acrxSysRegistry().
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/host.h"

namespace qrv {

class Session;

// An open plug-in file; closed when the value goes.
class PluginLibrary {
public:
    // The system loader and the two entry points looked up by name; throws
    // std::runtime_error naming the file and what is wrong with it.
    static PluginLibrary open(const std::filesystem::path& file);

    PluginLibrary(PluginLibrary&& other) noexcept;
    PluginLibrary& operator=(PluginLibrary&& other) noexcept;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    LqrvEntryPoint entry() const { return entry_; }
    LqrvApiVersionFn version() const { return version_; }

private:
    PluginLibrary() = default;
    void* handle_ = nullptr;
    LqrvEntryPoint entry_ = nullptr;
    LqrvApiVersionFn version_ = nullptr;
};

// Throws std::runtime_error when the module was built for another API
// version than this host's; `what` names the module in the message.
void check_api_version(LqrvApiVersionFn version, const std::string& what);

// What the module asked of the dynamic linker, in order of the calls.
struct LinkerRecord {
    std::vector<void*> unlocked;   // unlockApplication(appId)
    std::vector<void*> mdi_aware;  // registerAppMDIAware(appId)
};
LinkerRecord& linker_record(Session& session);

}  // namespace qrv
