/*
 * Finds the settings text in two steps through layer xdata and takes its comma-separated fields
 * apart on demand. Nothing is cached: each number asked for splits the text again, so a changed
 * text takes effect at once. Without a stored text the fields are empty and the sizes come out as
 * 0.
 */
#include "audit/settings.h"

#include <cstdlib>
#include <optional>

#include "render/groups.h"

namespace qrv::audit {

namespace {

constexpr int kFields = 15;
constexpr int kScale = 1, kTextHeight = 2, kSpacing = 5;

// Gives at least one field, even for an empty text, which lets field() take the last one without
// checking. A closing comma adds an empty field: "a,b," gives a, b and an empty one.
std::vector<std::string> split_fields(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            break;
        }
        fields.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

}  // namespace

std::string StoredSettings::field(int n) const {
    const std::vector<std::string> fields = split_fields(text);
    if (n < 1) return {};
    return std::size_t(n) <= fields.size() ? fields[n - 1] : fields.back();
}

double StoredSettings::number(int n) const { return std::strtod(field(n).c_str(), nullptr); }

// A height of 2.5 at scale 500 gives 1.25.
double StoredSettings::text_height() const { return number(kTextHeight) * number(kScale) / 1000.0; }

double StoredSettings::spacing() const { return number(kSpacing) * number(kScale) / 1000.0; }

std::optional<std::string> layer_xdata_text(const dxf::Drawing& drawing, std::string_view layer, std::string_view app) {
    const auto record = drawing.find_table_record("LAYER", layer);
    if (!record) return std::nullopt;
    bool in_app = false;
    for (const dxf::Group& group : drawing.groups(*record)) {
        // Each 1001 starts another application's data, so strings that belong to others are passed
        // over.
        if (group.code == 1001) in_app = render::folded_name(group.value) == render::folded_name(app);
        else if (in_app && group.code == 1000) return group.value;
    }
    return std::nullopt;
}

StoredSettings read_stored_settings(const dxf::Drawing& drawing) {
    StoredSettings settings;
    // Comes first because it decides which layer is read next. The name it gives is kept even if
    // that layer holds no settings.
    if (auto marker = layer_xdata_text(drawing, kMarkerLayer, kSettingsApp)) settings.label_layer = *marker;
    if (auto text = layer_xdata_text(drawing, settings.label_layer, kSettingsApp)) {
        settings.text = *text;
        settings.stored = true;
    }
    return settings;
}

std::string settings_text_with(std::string_view text, const std::vector<std::pair<int, std::string>>& changes) {
    StoredSettings settings;
    settings.text = text;
    std::vector<std::string> fields;
    // A short text is filled up by repeating its last field, as field() reads it; fields past the
    // fifteenth are dropped.
    for (int n = 1; n <= kFields; ++n) fields.push_back(settings.field(n));
    for (const auto& [n, value] : changes) {
        if (n >= 1 && n <= kFields) fields[n - 1] = value;
    }
    std::string joined;
    for (const std::string& field : fields) joined += field + ",";
    return joined;
}

}  // namespace qrv::audit
