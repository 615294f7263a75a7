// settings.h - the label settings a drawing carries, read where the module
// reads them: the marker layer names the label layer, whose xdata holds the
// settings text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"

namespace qrv::audit {

inline constexpr std::string_view kMarkerLayer = "Velmora_temp";
inline constexpr std::string_view kSettingsApp = "LABEL_QRV";
inline constexpr std::string_view kTableLayer = "table";
// What the marker says when the module made it itself.
inline constexpr std::string_view kDefaultLabelLayer = "Qrv";

struct StoredSettings {
    std::string label_layer{kDefaultLabelLayer};
    std::string text;     // the settings text; empty when the drawing holds none
    bool stored = false;  // false: the module labels with its defaults

    // Field n (from 1) of the settings text, the way the module splits it:
    // a field past the last one reads as the last one.
    std::string field(int n) const;
    double number(int n) const;  // the field's leading number, 0 without one
    // In drawing units: the plotted sizes times scale / 1000.
    double text_height() const;
    double spacing() const;
    // How far the module puts a label's middle from its segment.
    double label_offset() const { return text_height() / 2 + spacing(); }
};

StoredSettings read_stored_settings(const dxf::Drawing& drawing);

// The settings text with some fields (from 1) given other values; every
// field written out, each with its comma.
std::string settings_text_with(std::string_view text, const std::vector<std::pair<int, std::string>>& changes);

// The first group 1000 of the application's xdata on a layer, if any.
std::optional<std::string> layer_xdata_text(const dxf::Drawing& drawing, std::string_view layer, std::string_view app);

}  // namespace qrv::audit
