// registry.h - the registry stand-in: the keys and values that the module
// reads through RegOpenKeyExA and RegQueryValueExA on systems without a
// Windows registry.
#pragma once

#include <filesystem>
#include <string>

namespace qrv {

class Session;

// The module's product key, below HKEY_LOCAL_MACHINE\SOFTWARE.
inline constexpr const char* kProductKey = "Drovane Software\\velmora";

// Makes the table the default one: the product key with "Installation
// folder" = folder, "Temporary folder" and "Database" (--install).
void set_install_folder(Session& session, const std::filesystem::path& folder);
// Replaces the table with the contents of a REGEDIT4 text file (--registry);
// throws std::runtime_error naming the file and line of a fault.
void load_registry_file(Session& session, const std::filesystem::path& file);

}  // namespace qrv
