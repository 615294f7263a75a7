#include "settings/install_folder.h"

#include "output/bounded_text.h"

char install_folder[kRegistryTextSize];
char temp_folder[kRegistryTextSize];
char database_path[kRegistryTextSize];

namespace {

struct RegistryText {
    const char *name;
    char *kept;
    const char *alert;
};

const RegistryText kRegistryTexts[] = {
    {"Installation folder", install_folder, "Fail read registry [ Installation folder ]"},
    {"Temporary folder", temp_folder, "Fail read registry [ Temporary folder ]"},
    {"Database", database_path, "Fail read registry [ Database ]"},
};

}  // namespace

int read_registry_string(const char *product_key, const char *name, char *buffer, DWORD *size) {
    char path[300];
    if (!format_text(path, sizeof path, "SOFTWARE\\%s", product_key)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key);
    if (opened != ERROR_SUCCESS) {
        SetLastError(static_cast<DWORD>(opened));
        return 0;
    }
    const DWORD capacity = *size;
    DWORD type = REG_SZ;
    const LONG queried =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(buffer), size);
    RegCloseKey(key);
    if (queried != ERROR_SUCCESS) {
        SetLastError(static_cast<DWORD>(queried));
        return 0;
    }
    // An expandable or binary value would need work this lookup does not
    // do, so only a plain string counts as a folder text.
    if (type != REG_SZ) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // The registry does not promise a NUL at the end of the data: a text
    // that fills the whole buffer without one did not fit.
    const DWORD length = *size;
    if (length == 0 || buffer[length - 1] != '\0') {
        if (length >= capacity) {
            SetLastError(ERROR_MORE_DATA);
            return 0;
        }
        buffer[length] = '\0';
    }
    return 1;
}

int find_install_folder() {
    char buffer[kRegistryTextSize];
    for (const RegistryText &value : kRegistryTexts) {
        buffer[0] = '\0';
        DWORD size = sizeof buffer;
        if (read_registry_string(kProductKey, value.name, buffer, &size) == 0) {
            acedAlert(value.alert);
            return 0;
        }
        copy_text(value.kept, kRegistryTextSize, buffer);
    }
    return 1;
}
