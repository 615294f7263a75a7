// library.h - loading a plug-in file and finding its entry points,
// with the system's own loader (dlopen here, LoadLibrary on Windows).
#pragma once

#include <filesystem>
#include <string>

namespace qrv::platform {

// The plug-in's file name as the build makes it, looked for beside qrv.
#if defined(_WIN32)
inline constexpr const char* kPluginFileName = "label_qrv.arx";
#else
inline constexpr const char* kPluginFileName = "label_qrv.so";
#endif

// An opaque handle of a loaded library; null when loading failed.
using LibraryHandle = void*;

// Loads the file and binds everything it imports at once, so that a missing
// host function is reported here rather than at its first call. On failure
// answers null and puts the system's reason into `why`.
LibraryHandle load_library(const std::filesystem::path& file, std::string& why);
// The address of an exported function, or null.
void* find_symbol(LibraryHandle library, const char* name);
void unload_library(LibraryHandle library);

}  // namespace qrv::platform
