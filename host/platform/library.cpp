// library.cpp - the system loader behind library.h.
#include "host/platform/library.h"

#include "dxf/windows_api.h"
#if !defined(_WIN32)
#  include <dlfcn.h>
#endif

namespace qrv::platform {

#if defined(_WIN32)

namespace {

std::string system_message(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    if (message.empty()) message = "LoadLibrary failed";
    return message + " (error " + std::to_string(code) + ")";
}

}  // namespace

LibraryHandle load_library(const std::filesystem::path& file, std::string& why) {
    // With an absolute path the plug-in's own folder is searched for what it
    // imports, not the current one; the host executable it imports from is
    // already loaded and matched by name.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;
    // No "cannot load" message box from the system: the caller reports.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD code = GetLastError();
    SetErrorMode(previous);
    if (module == nullptr) why = system_message(code);
    return reinterpret_cast<LibraryHandle>(module);
}

void* find_symbol(LibraryHandle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void unload_library(LibraryHandle library) {
    if (library != nullptr) FreeLibrary(static_cast<HMODULE>(library));
}

#else

LibraryHandle load_library(const std::filesystem::path& file, std::string& why) {
    // The module's own symbols stay its own: a program that links the
    // module as well (the tests) must not see them mixed.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        why = reason != nullptr ? reason : "dlopen failed";
    }
    return handle;
}

void* find_symbol(LibraryHandle library, const char* name) { return dlsym(library, name); }

void unload_library(LibraryHandle library) {
    if (library != nullptr) dlclose(library);
}

#endif

}  // namespace qrv::platform
