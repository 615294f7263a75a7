// dcl_model.h - what a dialog definition file holds, in two stages.
//
// The parser gives the definitions as written (DclDefinition: a name, the
// tiles it is based on, its own attributes and children).  The resolver then
// follows the inheritance of every dialog down to the primitive tiles and
// gives each dialog as a tree of DclTile, every tile carrying all the
// attributes it inherited.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrv {

// A fault in a dialog definition file: names the file and the line (0 for
// a file that cannot be read at all).
class DclError : public std::runtime_error {
public:
    DclError(std::string file, long line, const std::string& what)
        : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what),
          file_(std::move(file)),
          line_(line),
          message_(what) {}
    const std::string& file() const { return file_; }
    long line() const { return line_; }
    // The fault without its place.
    const std::string& message() const { return message_; }

private:
    std::string file_;
    long line_;
    std::string message_;
};

// What a dialog file may ask of the host.  A real one is a few kilobytes
// and a few hundred tiles, nested a handful of levels; these bounds leave it
// ample room and stop a damaged or hostile file from taking all memory, the
// stack or minutes of time.
inline constexpr std::size_t kDclMaxFileBytes = 256 * 1024;
// Tiles inside tiles, and tiles based on tiles, counted together.
inline constexpr int kDclMaxDepth = 64;
// Tiles written in one file, and tiles in one resolved dialog or prototype.
inline constexpr std::size_t kDclMaxTiles = 5000;
// Tiles and attributes made while resolving the dialogs of one load, all
// dialogs and prototypes together.
inline constexpr std::size_t kDclMaxResolved = 1'000'000;
// Files included, each counted once however often it is named.
inline constexpr int kDclMaxIncludes = 32;

// An attribute value as written: a quoted string (escapes already applied),
// a number, or a reserved word such as true, false, left or centered.
struct DclValue {
    enum class Type { String, Integer, Real, Word };
    Type type = Type::String;
    std::string text;
    long line = 0;
};

struct DclAttribute {
    std::string name;
    DclValue value;
};

// One tile as written: a definition (`name : base1 : base2 { ... }`), a
// plain reference (`name;`) or a reference with changes (`: name { ... }`).
struct DclDefinition {
    std::string name;                // empty for a reference
    std::vector<std::string> bases;  // for a plain reference: the one tile named
    std::vector<DclAttribute> attributes;
    std::vector<DclDefinition> children;
    std::string file;
    long line = 0;
};

// The top-level contents of one file, in order.
struct DclSource {
    std::string file;
    std::vector<DclDefinition> definitions;
    std::vector<std::pair<std::string, long>> includes;  // path as written, line
};

// A tile of a resolved dialog.
struct DclTile {
    std::string kind;  // the primitive it comes down to: dialog, row, button, edit_box, ...
    std::string name;  // the definition it was made from: ok_button, my_edit, ...
    std::map<std::string, DclValue> attributes;
    std::vector<DclTile> children;
    std::string file;
    long line = 0;

    // The attribute's text, or "" when the tile has none.
    std::string text(const std::string& attribute) const;
    // True for an attribute set to the word true.
    bool flag(const std::string& attribute) const;
    bool has(const std::string& attribute) const { return attributes.count(attribute) != 0; }
};

// A loaded file: its dialogs, resolved, by name (names are case-sensitive).
struct DclFile {
    std::string path;
    std::map<std::string, std::shared_ptr<const DclTile>> dialogs;

    const DclTile* dialog(const std::string& name) const;
};

inline std::string DclTile::text(const std::string& attribute) const {
    auto it = attributes.find(attribute);
    return it == attributes.end() ? std::string() : it->second.text;
}

inline bool DclTile::flag(const std::string& attribute) const {
    auto it = attributes.find(attribute);
    return it != attributes.end() && it->second.type == DclValue::Type::Word && it->second.text == "true";
}

inline const DclTile* DclFile::dialog(const std::string& name) const {
    auto it = dialogs.find(name);
    return it == dialogs.end() ? nullptr : it->second.get();
}

}  // namespace qrv
