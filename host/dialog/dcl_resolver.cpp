#include "host/dialog/dcl_resolver.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "host/dialog/dcl_parser.h"
#include "host/dialog/dcl_standard_tiles.h"

namespace qrv {

namespace {

std::string read_text(const std::filesystem::path& path, const std::string& by_file, long by_line) {
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, error)) {
        if (by_file.empty()) throw DclError(path.string(), 0, "cannot be read");
        throw DclError(by_file, by_line, "cannot read " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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

class Resolver {
public:
    explicit Resolver(const Scope& scope) : scope_(scope) {}

    DclTile resolve(const DclDefinition& definition) {
        DclTile tile;
        tile.file = definition.file;
        tile.line = definition.line;
        tile.name = definition.name.empty() ? definition.bases.front() : definition.name;
        for (const DclAttribute& attribute : definition.attributes) tile.attributes[attribute.name] = attribute.value;

        bool first = true;
        for (const std::string& base_name : definition.bases) {
            DclTile base = named(base_name, definition);
            if (first) {
                tile.kind = base.kind;
                tile.children = std::move(base.children);
                first = false;
            }
            // emplace keeps what the tile itself or an earlier base set
            for (auto& [name, value] : base.attributes) tile.attributes.emplace(name, value);
        }
        for (const DclDefinition& child : definition.children) tile.children.push_back(resolve(child));
        if (!tile.children.empty() && !is_cluster_tile(tile.kind))
            throw DclError(definition.file, definition.line, "a " + tile.kind + " cannot hold other tiles");
        return tile;
    }

private:
    DclTile named(const std::string& name, const DclDefinition& user) {
        if (is_primitive_tile(name)) {
            DclTile tile;
            tile.kind = name;
            tile.name = name;
            return tile;
        }
        const DclDefinition* definition = scope_.find(name);
        if (definition == nullptr) throw DclError(user.file, user.line, "unknown tile '" + name + "'");
        if (!in_progress_.insert(name).second)
            throw DclError(user.file, user.line, "'" + name + "' is defined in terms of itself");
        DclTile tile = resolve(*definition);
        in_progress_.erase(name);
        return tile;
    }

    const Scope& scope_;
    std::set<std::string> in_progress_;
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
    // Parses a file and, depth first, everything it includes.
    const DclSource& load(std::string_view text, const std::string& file) {
        std::string own_key = std::filesystem::weakly_canonical(file).string();
        open_.insert(own_key);
        sources_.push_back(std::make_unique<DclSource>(parse_dcl(text, file)));
        DclSource& source = *sources_.back();
        std::filesystem::path folder = std::filesystem::path(file).parent_path();
        for (const auto& [include, line] : source.includes) {
            std::filesystem::path path = folder / include;
            if (open_.count(std::filesystem::weakly_canonical(path).string()))
                throw DclError(file, line, "\"" + include + "\" is already being read: the includes go round in a circle");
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
                DclTile tile = resolver.resolve(definition);
                if (tile.kind != "dialog" || file.dialogs.count(definition.name)) continue;
                std::unordered_map<std::string, long> keys;
                check_keys(tile, keys);
                file.dialogs.emplace(definition.name, std::make_shared<const DclTile>(std::move(tile)));
            }
        };
        add_dialogs(main);
        for (const DclSource* included : included_) add_dialogs(*included);
        return file;
    }

private:
    std::vector<std::unique_ptr<DclSource>> sources_;
    std::vector<const DclSource*> included_;
    std::set<std::string> open_;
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
