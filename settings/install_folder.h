// install_folder.h - the product's folders, read from the registry each time
// a settings dialog is about to open.
#pragma once

#include <cstddef>

#include "shell/host.h"

// The product key below HKEY_LOCAL_MACHINE\SOFTWARE.
inline constexpr const char *kProductKey = "Drovane Software\\velmora";

// Room for each registry text and its NUL: a longer value cannot be read.
inline constexpr std::size_t kRegistryTextSize = 255;

// The texts of the last successful reads; each keeps its value until the
// next read of that value succeeds.
extern char install_folder[kRegistryTextSize];
extern char temp_folder[kRegistryTextSize];
extern char database_path[kRegistryTextSize];

// Reads "Installation folder", "Temporary folder" and "Database" in this
// order.  1 when all three were read; 0 after an alert that names the first
// value that could not be read.
int find_install_folder();

// Reads the string value `name` of SOFTWARE\<product_key> into `buffer`.
// *size passes in the buffer's size in bytes and passes back the size of the
// data read.  1 on success; 0 when the key did not open or the value is
// missing, too long or not a plain string (the system's error code is left
// for GetLastError).
int read_registry_string(const char *product_key, const char *name, char *buffer, DWORD *size);
