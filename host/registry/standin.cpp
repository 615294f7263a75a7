// The registry functions of the host interface, answered from the session's
// RegistryTable with the semantics of their Windows namesakes.
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/registry/registry.h"
#include "host/registry/table.h"
#include "host/session.h"

namespace qrv {

namespace {

// Lets C callers open, query and close keys of a table held in the session. Opening stores the
// key's path under a new number, and a query looks that path up again in the current table, so a
// handle outlives a change of table. Closing forgets the number. Faults come back as Windows error
// codes, and exceptions are caught before they can leave the C functions.
constexpr LONG kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER

// The C functions get no session argument, so they reach the state through the current session.
RegistryStandIn& stand_in() { return Session::get().part<RegistryStandIn>(); }

// Null means the handle is not one of these roots; key_path then looks for it among the opened
// keys.
const char* root_name(HKEY root) {
    switch (reinterpret_cast<std::uintptr_t>(root)) {
    case 0x80000000u: return "HKEY_CLASSES_ROOT";
    case 0x80000001u: return "HKEY_CURRENT_USER";
    case 0x80000002u: return "HKEY_LOCAL_MACHINE";
    case 0x80000003u: return "HKEY_USERS";
    case 0x80000005u: return "HKEY_CURRENT_CONFIG";
    default: return nullptr;
    }
}

// The full path a handle stands for: a root, or a key opened before.
std::optional<std::string> key_path(RegistryStandIn& registry, HKEY key) {
    // Roots are tested first and need no entry in open_keys, so they can be used without being
    // opened.
    if (const char* root = root_name(key)) return std::string(root);
    auto it = registry.open_keys.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == registry.open_keys.end()) return std::nullopt;
    return it->second;
}

}  // namespace

void set_install_folder(Session& session, const std::filesystem::path& folder) {
    session.part<RegistryStandIn>().table = RegistryTable::with_install_folder(folder);
}

void load_registry_file(Session& session, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the registry file");
    std::ostringstream text;
    text << in.rdbuf();
    // The text is parsed before the assignment, so a faulty file throws and leaves the previous
    // table in place.
    session.part<RegistryStandIn>().table = parse_regedit(text.str(), file.string());
}

}  // namespace qrv

using namespace qrv;

extern "C" {

LQRV_HOST_API LONG RegOpenKeyExA(HKEY root, const char* subkey, DWORD options, REGSAM access, HKEY* result) {
    (void)options;
    (void)access;  // the table can always be read
    if (result == nullptr) return kInvalidParameter;
    *result = nullptr;
    try {
        RegistryStandIn& registry = stand_in();
        auto base = key_path(registry, root);
        if (!base) return ERROR_INVALID_HANDLE;
        std::string path = *base;
        // With no subkey the path stays that of the given handle, and the caller gets a second
        // handle to the same key.
        if (subkey != nullptr && *subkey != '\0') path += std::string("\\") + subkey;
        const RegistryKey* key = registry.current().find_key(path);
        if (key == nullptr) return ERROR_FILE_NOT_FOUND;
        // Opening one key twice gives two numbers, so closing one leaves the other usable.
        std::uintptr_t handle = registry.next_handle++;
        registry.open_keys.emplace(handle, key->path);
        *result = reinterpret_cast<HKEY>(handle);
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_FILE_NOT_FOUND;
    }
}

LQRV_HOST_API LONG RegQueryValueExA(HKEY hkey, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                                    DWORD* size) {
    // Without a size there is no telling how much room data has. Null data is allowed and asks
    // only for the type and size.
    if (reserved != nullptr || (data != nullptr && size == nullptr)) return kInvalidParameter;
    try {
        RegistryStandIn& registry = stand_in();
        auto path = key_path(registry, hkey);
        if (!path) return ERROR_INVALID_HANDLE;
        const RegistryKey* key = registry.current().find_key(*path);
        if (key == nullptr) return ERROR_FILE_NOT_FOUND;  // removed since it was opened
        auto it = key->values.find(registry_fold(name == nullptr ? "" : name));
        if (it == key->values.end()) return ERROR_FILE_NOT_FOUND;
        const RegistryValue& value = it->second;
        if (type != nullptr) *type = value.type;
        DWORD needed = static_cast<DWORD>(value.data.size());
        // A value of 3 bytes asked for with room for 2 sets size to 3 and copies nothing, so the
        // caller can try again with enough room. The type has been given by then.
        if (data != nullptr && *size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (data != nullptr && needed > 0) std::memcpy(data, value.data.data(), needed);
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    } catch (...) {
        return ERROR_FILE_NOT_FOUND;
    }
}

LQRV_HOST_API LONG RegCloseKey(HKEY key) {
    // Closing a root succeeds and changes nothing, so it can still be used afterwards.
    if (root_name(key) != nullptr) return ERROR_SUCCESS;
    try {
        // Closing the same handle a second time finds nothing to erase and answers
        // ERROR_INVALID_HANDLE.
        return stand_in().open_keys.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS
                                                                                  : ERROR_INVALID_HANDLE;
    } catch (...) {
        return ERROR_INVALID_HANDLE;
    }
}

// The code is kept with the session's registry state. The registry functions above return their
// errors directly and leave it unchanged.
LQRV_HOST_API void SetLastError(DWORD code) {
    try {
        stand_in().last_error = code;
    } catch (...) {
    }
}

LQRV_HOST_API DWORD GetLastError(void) {
    try {
        return stand_in().last_error;
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
