#include "host/dialog/dcl_resolver.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unordered_map>
#include <vector>

#include "host/dialog/dcl_parser.h"
#include "host/dialog/dcl_standard_tiles.h"

namespace qrv {

namespace {

std::string too_large() {
    return "larger than " + std::to_string(kDclMaxFileBytes / 1024) + " KiB, which no dialog file is";
}

// Only a regular file is read: a device or a pipe named by an @include
// could give bytes for ever, or none and never end.
std::string read_text(const std::filesystem::path& path, const std::string& by_file, long by_line) {
    auto refused = [&](const std::string& why) {
        if (by_file.empty()) return DclError(path.string(), 0, "cannot be read: " + why);
        return DclError(by_file, by_line, "cannot read " + path.string() + ": " + why);
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) throw refused(error.message());
    if (!std::filesystem::is_regular_file(status)) throw refused("it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw refused("it cannot be opened");
    // One byte past the bound, so that a file grown since its status is
    // refused as well.
    std::string text(kDclMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw refused("the read failed");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kDclMaxFileBytes) throw refused(too_large());
    return text;
}

// Which definition each name stands for: the file's own first, then those of
// its includes, then the standard tiles.
class Scope {
public:
    void add_file_definitions(const DclSource& source) {
        for (const DclDefinition& definition : source.definitions) {
            if (is_primitive_tile(definition.name))
                throw DclError(definition.file, definition.line,
                               "'" + definition.name + "' is a built-in tile and cannot be defined");
            auto [it, added] = own_.emplace(definition.name, &definition);
            if (!added)
                throw DclError(definition.file, definition.line,
                               "'" + definition.name + "' is already defined at line " +
                                   std::to_string(it->second->line));
        }
    }
    void add_included(const DclSource& source) {
        for (const DclDefinition& definition : source.definitions) included_.emplace(definition.name, &definition);
    }
    void add_standard(const DclSource& source) {
        for (const DclDefinition& definition : source.definitions) standard_.emplace(definition.name, &definition);
    }

    const DclDefinition* find(const std::string& name) const {
        for (const auto* table : {&own_, &included_, &standard_}) {
            auto it = table->find(name);
            if (it != table->end()) return it->second;
        }
        return nullptr;
    }

private:
    std::unordered_map<std::string, const DclDefinition*> own_, included_, standard_;
};

// A definition resolved, with what bounds the work it costs: the tiles it
// holds (itself included), tiles and attributes together, and how deep its
// tiles and the tiles they are based on go.
struct Resolved {
    DclTile tile;
    std::size_t tiles = 1;
    std::size_t cells = 1;
    int depth = 1;
};

class Resolver {
public:
    explicit Resolver(const Scope& scope) : scope_(scope) {}

    // A definition of the file's top level, resolved once however many
    // tiles are based on it: a chain of prototypes costs its length, not
    // its length squared.
    const Resolved& resolve_top(const DclDefinition& definition) {
        if (auto it = done_.find(&definition); it != done_.end()) return it->second;
        Resolved resolved = resolve(definition);
        return done_.emplace(&definition, std::move(resolved)).first->second;
    }

    // Counts a copy of a resolved tile made by the caller.
    void spend(const DclDefinition& at, std::size_t cells) {
        spent_ += cells;
        if (spent_ > kDclMaxResolved)
            throw DclError(at.file, at.line,
                           "the dialogs expand to more than " + std::to_string(kDclMaxResolved) +
                               " tiles and attributes");
    }

private:
    Resolved resolve(const DclDefinition& definition) {
        // The recursion below follows both children and bases.
        struct Level {
            int& active;
            explicit Level(int& a) : active(a) { ++active; }
            ~Level() { --active; }
        } level(active_);
        if (active_ > kDclMaxDepth) too_deep(definition);

        Resolved resolved;
        DclTile& tile = resolved.tile;
        tile.file = definition.file;
        tile.line = definition.line;
        tile.name = definition.name.empty() ? definition.bases.front() : definition.name;
        for (const DclAttribute& attribute : definition.attributes) tile.attributes[attribute.name] = attribute.value;

        std::size_t copied = 0;  // tiles and attributes of the children taken from the first base
        bool first = true;
        for (const std::string& base_name : definition.bases) {
            const Resolved& base = named(base_name, definition);
            resolved.depth = std::max(resolved.depth, base.depth + 1);
            if (first) {
                tile.kind = base.tile.kind;
                tile.children = base.tile.children;
                resolved.tiles += base.tiles - 1;
                copied = base.cells - 1 - base.tile.attributes.size();
                first = false;
            }
            // emplace keeps what the tile itself or an earlier base set
            for (const auto& [name, value] : base.tile.attributes) tile.attributes.emplace(name, value);
        }
        std::size_t own_children = 0;
        for (const DclDefinition& child : definition.children) {
            Resolved resolved_child = resolve(child);
            resolved.depth = std::max(resolved.depth, resolved_child.depth + 1);
            resolved.tiles += resolved_child.tiles;
            own_children += resolved_child.cells;
            tile.children.push_back(std::move(resolved_child.tile));
            if (resolved.tiles > kDclMaxTiles) too_many(definition);
        }
        if (!tile.children.empty() && !is_cluster_tile(tile.kind))
            throw DclError(definition.file, definition.line, "a " + tile.kind + " cannot hold other tiles");
        if (resolved.depth > kDclMaxDepth) too_deep(definition);
        if (resolved.tiles > kDclMaxTiles) too_many(definition);
        resolved.cells = 1 + tile.attributes.size() + copied + own_children;
        spend(definition, 1 + tile.attributes.size() + copied);
        return resolved;
    }

    [[noreturn]] static void too_deep(const DclDefinition& definition) {
        throw DclError(definition.file, definition.line,
                       "tiles nested or based on one another more than " + std::to_string(kDclMaxDepth) + " deep");
    }
    [[noreturn]] static void too_many(const DclDefinition& definition) {
        throw DclError(definition.file, definition.line,
                       "more than " + std::to_string(kDclMaxTiles) + " tiles in one dialog or prototype");
    }

    const Resolved& named(const std::string& name, const DclDefinition& user) {
        if (is_primitive_tile(name)) {
            auto [it, added] = primitives_.try_emplace(name);
            if (added) it->second.tile.kind = it->second.tile.name = name;
            return it->second;
        }
        const DclDefinition* definition = scope_.find(name);
        if (definition == nullptr) throw DclError(user.file, user.line, "unknown tile '" + name + "'");
        if (done_.count(definition) == 0 && !in_progress_.insert(name).second)
            throw DclError(user.file, user.line, "'" + name + "' is defined in terms of itself");
        const Resolved& resolved = resolve_top(*definition);
        in_progress_.erase(name);
        return resolved;
    }

    const Scope& scope_;
    std::set<std::string> in_progress_;
    std::unordered_map<const DclDefinition*, Resolved> done_;
    std::unordered_map<std::string, Resolved> primitives_;
    int active_ = 0;
    std::size_t spent_ = 0;
};

void check_keys(const DclTile& tile, std::unordered_map<std::string, long>& seen) {
    std::string key = tile.text("key");
    if (!key.empty()) {
        auto [it, added] = seen.emplace(key, tile.line);
        if (!added)
            throw DclError(tile.file, tile.line,
                           "key \"" + key + "\" is already used at line " + std::to_string(it->second));
    }
    for (const DclTile& child : tile.children) check_keys(child, seen);
}

class Loader {
public:
    // Parses a file and, depth first, everything it includes; a file
    // included again is not read again.
    const DclSource& load(std::string_view text, const std::string& file) {
        if (text.size() > kDclMaxFileBytes) throw DclError(file, 0, too_large());
        const std::string own_key = key_of(file);
        open_.insert(own_key);
        loaded_.insert(own_key);
        sources_.push_back(std::make_unique<DclSource>(parse_dcl(text, file)));
        DclSource& source = *sources_.back();
        std::filesystem::path folder = std::filesystem::path(file).parent_path();
        for (const auto& [include, line] : source.includes) {
            std::filesystem::path path = folder / include;
            const std::string& key = key_of(path);
            if (open_.count(key))
                throw DclError(file, line, "\"" + include + "\" is already being read: the includes go round in a circle");
            if (loaded_.count(key)) continue;
            if (++includes_ > kDclMaxIncludes)
                throw DclError(file, line, "more than " + std::to_string(kDclMaxIncludes) + " files included");
            included_.push_back(&load(read_text(path, file, line), path.string()));
        }
        open_.erase(own_key);
        return source;
    }

    DclFile resolve(const DclSource& main) const {
        Scope scope;
        scope.add_file_definitions(main);
        for (const DclSource* included : included_) scope.add_included(*included);
        scope.add_standard(standard_tiles());

        DclFile file;
        file.path = main.file;
        Resolver resolver(scope);
        auto add_dialogs = [&](const DclSource& source) {
            for (const DclDefinition& definition : source.definitions) {
                const Resolved& resolved = resolver.resolve_top(definition);
                if (resolved.tile.kind != "dialog" || file.dialogs.count(definition.name)) continue;
                std::unordered_map<std::string, long> keys;
                check_keys(resolved.tile, keys);
                resolver.spend(definition, resolved.cells);
                file.dialogs.emplace(definition.name, std::make_shared<const DclTile>(resolved.tile));
            }
        };
        add_dialogs(main);
        for (const DclSource* included : included_) add_dialogs(*included);
        return file;
    }

private:
    // The file a path names, whatever way it is spelt; looked up once per
    // spelling, as a file may name the same include many times.
    const std::string& key_of(const std::filesystem::path& path) {
        auto [it, added] = keys_.try_emplace(path.string());
        if (!added) return it->second;
        // A name the system cannot look up (too long, say) keeps its own
        // spelling; reading the file then fails with the file and line.
        std::error_code error;
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
        it->second = error ? path.lexically_normal().string() : canonical.string();
        return it->second;
    }

    std::vector<std::unique_ptr<DclSource>> sources_;
    std::vector<const DclSource*> included_;
    std::set<std::string> open_;
    std::set<std::string> loaded_;
    std::unordered_map<std::string, std::string> keys_;
    int includes_ = 0;
};

}  // namespace

DclFile load_dcl_text(std::string_view text, const std::string& file) {
    Loader loader;
    const DclSource& main = loader.load(text, file);
    return loader.resolve(main);
}

DclFile load_dcl_file(const std::filesystem::path& path) {
    return load_dcl_text(read_text(path, "", 0), path.string());
}

}  // namespace qrv
