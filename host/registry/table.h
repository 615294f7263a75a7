// table.h - the keys and values of the registry stand-in, per
// session, and the handles of the keys the module has opened.
//
// Key paths are full paths from a root ("HKEY_LOCAL_MACHINE\SOFTWARE\...");
// keys and value names are looked up ignoring case, as Windows does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/host.h"

namespace qrv {

struct RegistryValue {
    std::string name;          // as written; "" is the key's default value (@)
    DWORD type = REG_SZ;
    std::vector<BYTE> data;    // as RegQueryValueExA hands it out (REG_SZ with its NUL)
};

struct RegistryKey {
    std::string path;                             // as written
    std::map<std::string, RegistryValue> values;  // by lower-case name
};

class RegistryTable {
public:
    // The product key with its three values; the table a session starts with.
    static RegistryTable with_install_folder(const std::filesystem::path& folder);
    // The folder installed with the program: the one that holds the running executable.
    static std::filesystem::path default_install_folder();

    // Adds the key (and every key above it) when missing.
    RegistryKey& add_key(std::string_view path);
    void remove_key(std::string_view path);  // with every key below it
    const RegistryKey* find_key(std::string_view path) const;
    static void set_value(RegistryKey& key, RegistryValue value);
    static void set_string(RegistryKey& key, std::string name, std::string_view text);

private:
    std::map<std::string, RegistryKey> keys_;  // by lower-case path
};

// The whole state of the stand-in: the table, the open handles and the last error.
struct RegistryStandIn {
    std::optional<RegistryTable> table;  // made on first use
    std::map<std::uintptr_t, std::string> open_keys;  // handle -> full path
    std::uintptr_t next_handle = 0x1000;
    DWORD last_error = 0;

    RegistryTable& current();
};

// REGEDIT4 text: "REGEDIT4", then [key] lines followed by "name"=value lines.
// Throws std::runtime_error naming the file and line of a fault.
RegistryTable parse_regedit(std::string_view text, const std::string& file);

// Lower-case copy, for the case-blind lookups.
std::string registry_fold(std::string_view text);

}  // namespace qrv
