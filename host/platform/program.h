// program.h - where the running program lives, asked of the system.
#pragma once

#include <filesystem>

namespace qrv::platform {

// The full path of the running executable; empty when the system cannot say.
std::filesystem::path running_executable();

}  // namespace qrv::platform
