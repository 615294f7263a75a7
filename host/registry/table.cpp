/*
 * Keeps an in-memory registry: a map from folded full path to key, each key holding a map from
 * folded value name to value. Writers and lookups both pass their text through registry_fold, so
 * they meet at the same entry whatever the case, while the stored path and name keep their
 * spelling. A session's table is built on the first call to current(), from the running
 * executable's folder.
 */
#include "host/registry/table.h"

#include <cctype>
#include <system_error>

#include "host/registry/registry.h"

namespace qrv {

std::string registry_fold(std::string_view text) {
    std::string folded(text);
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

RegistryTable RegistryTable::with_install_folder(const std::filesystem::path& folder) {
    RegistryTable table;
    RegistryKey& key = table.add_key(std::string("HKEY_LOCAL_MACHINE\\SOFTWARE\\") + kProductKey);
    // The module appends "/dcl/..." itself, so the folder must not end with a separator.
    std::string install = folder.string();
    while (install.size() > 1 && (install.back() == '/' || install.back() == '\\')) install.pop_back();
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    set_string(key, "Installation folder", install);
    set_string(key, "Temporary folder", error ? std::string("/tmp") : temp.string());
    set_string(key, "Database", (std::filesystem::path(install) / "velmora.db").string());
    return table;
}

std::filesystem::path RegistryTable::default_install_folder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the working directory is used, or an empty path if that fails
    // too.
    if (error) return std::filesystem::current_path(error);
    return exe.parent_path();
}

RegistryKey& RegistryTable::add_key(std::string_view path) {
    // Every key above it exists too, so that it can be opened step by step.
    for (std::size_t cut = path.find('\\'); cut != std::string_view::npos; cut = path.find('\\', cut + 1)) {
        std::string_view above = path.substr(0, cut);
        // A\B\C adds A, then A\B; a key already there keeps its values and spelling.
        keys_.try_emplace(registry_fold(above), RegistryKey{std::string(above), {}});
    }
    // Map nodes do not move, so the reference outlives later additions, until the key is removed.
    return keys_.try_emplace(registry_fold(path), RegistryKey{std::string(path), {}}).first->second;
}

void RegistryTable::remove_key(std::string_view path) {
    std::string folded = registry_fold(path);
    std::erase_if(keys_, [&](const auto& entry) {
        const std::string& k = entry.first;
        // The separator test spares siblings: removing A\B takes A\B\C but leaves A\BC.
        return k == folded || (k.size() > folded.size() && k.compare(0, folded.size(), folded) == 0 &&
                               k[folded.size()] == '\\');
    });
}

const RegistryKey* RegistryTable::find_key(std::string_view path) const {
    auto it = keys_.find(registry_fold(path));
    return it == keys_.end() ? nullptr : &it->second;
}

void RegistryTable::set_value(RegistryKey& key, RegistryValue value) {
    // Folded before the move below empties value; a value of the same name is replaced.
    std::string folded = registry_fold(value.name);
    key.values[folded] = std::move(value);
}

void RegistryTable::set_string(RegistryKey& key, std::string name, std::string_view text) {
    RegistryValue value{std::move(name), REG_SZ, std::vector<BYTE>(text.begin(), text.end())};
    value.data.push_back(0);
    set_value(key, std::move(value));
}

RegistryTable& RegistryStandIn::current() {
    if (!table) table = RegistryTable::with_install_folder(RegistryTable::default_install_folder());
    return *table;
}

}  // namespace qrv
