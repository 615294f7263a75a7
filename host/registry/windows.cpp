// windows.cpp - the registry options of qrv on Windows, where the
// module reads the system's own registry and the stand-in is not built.
#if defined(_WIN32)

#include <stdexcept>

#include "host/registry/registry.h"

namespace qrv {

// The installation folder is whatever the registry key holds: the key is
// written by the installer (or `reg add`), not by the host.
void set_install_folder(Session&, const std::filesystem::path&) {}

void load_registry_file(Session&, const std::filesystem::path& file) {
    throw std::runtime_error("--registry " + file.string() + ": not available here: the Windows registry is used");
}

}  // namespace qrv

#endif
