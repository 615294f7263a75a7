// program.cpp - the running executable's path: /proc/self/exe here,
// GetModuleFileName on Windows.
#include "host/platform/program.h"

#include <string>
#include <system_error>

#include "dxf/windows_api.h"

namespace qrv::platform {

#if defined(_WIN32)

std::filesystem::path running_executable() {
    // The answer is cut to the buffer without saying so, except by filling
    // it: grow until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        if (buffer.size() >= 32768) return {};  // longer than any Windows path
        buffer.resize(buffer.size() * 2);
    }
}

#else

std::filesystem::path running_executable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

#endif

}  // namespace qrv::platform
