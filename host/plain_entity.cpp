#include "host/plain_entity.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "dxf/group_codes.h"
#include "host/entity_lists.h"
#include "host/entity_rules.h"
#include "host/input/case.h"
#include "host/sysvars.h"

namespace qrv {

namespace {

// A bit per group code that some type requires (see required_groups).
std::uint32_t required_bit(int code) {
    switch (code) {
    case 1: return 1u << 0;
    case 10: return 1u << 1;
    case 11: return 1u << 2;
    case 40: return 1u << 3;
    case 50: return 1u << 4;
    case 51: return 1u << 5;
    default: return 0;
    }
}

// Whether an integer's text fits its group code, as the host checks a new
// group: decided here from the number, so the text need not be read back.
bool integer_fits_code(int code, long value) {
    switch (dxf::value_kind(code)) {
    case dxf::ValueKind::Int16: return value >= -32768 && value <= 65535;
    case dxf::ValueKind::Int32: return value >= long(INT32_MIN) && value <= long(UINT32_MAX);
    case dxf::ValueKind::Int64: return true;
    case dxf::ValueKind::Bool: return value >= -128 && value <= 255;
    default: return false;  // left to the check
    }
}

}  // namespace

std::optional<std::string_view> PlainEntity::own_name(const dxf::Drawing& drawing, std::intptr_t serial,
                                                      const char* table, std::string_view name, KnownRecord& known) {
    // The drawing's mark of its tables says when a name may have come to
    // mean another record, or none (setting CLAYER, as the TEXT command
    // does, leaves it as it was).
    const auto mark = drawing.tables_mark();
    if (mark && known.serial == serial && known.mark == *mark && known.given == name) return std::string_view(known.own);
    known.serial = 0;
    std::optional<std::string> own = record_spelling(drawing, table, name);
    if (!own) return std::nullopt;
    if (mark) {
        known = {serial, std::string(name), *mark, std::move(*own)};
        return std::string_view(known.own);
    }
    known.own = std::move(*own);
    return std::string_view(known.own);
}

bool PlainEntity::read(const dxf::Drawing& drawing, std::intptr_t serial, const resbuf* list) {
    if (list == nullptr || list->restype != 0 || list->resval.rstring == nullptr) return false;
    const std::string_view given_type = list->resval.rstring;
    if (given_type.size() >= type_.size()) return false;
    const std::span<const int> required = required_groups(given_type);
    if (required.empty()) return false;
    for (std::size_t i = 0; i < given_type.size(); ++i) type_[i] = upper_char(given_type[i]);
    const std::string_view type(type_.data(), given_type.size());
    if (type == "LWPOLYLINE") return false;  // its vertices are plan points, and it counts them

    view_count_ = 0;
    add({0, type, true});
    add({8, {}, true});
    std::optional<std::string_view> layer;
    std::optional<std::size_t> style_at;
    std::uint32_t seen = 0;
    std::size_t integers = 0;
    const auto add_real = [&](int code, double value) { return add({code, {}, true, true, value}) && std::isfinite(value); };
    for (const resbuf* rb = list->rbnext; rb != nullptr; rb = rb->rbnext) {
        const int code = rb->restype;
        if (code == 0 || is_host_group(code)) {
            if (value_kind(code) != ValueKind::Text) return false;
            continue;  // dropped, as the host keeps these for itself
        }
        seen |= required_bit(code);
        switch (value_kind(code)) {
        case ValueKind::Text: {
            const std::string_view text = rb->resval.rstring == nullptr ? "" : rb->resval.rstring;
            if (code == 8) {
                if (!layer) layer = text;
                continue;
            }
            if (code == 7) {
                if (style_at || text.empty()) return false;
                style_at = view_count_;
            }
            if (!add({code, text})) return false;
            break;
        }
        case ValueKind::Point:
            if (!add_real(code, rb->resval.rpoint[0]) || !add_real(code + 10, rb->resval.rpoint[1]) ||
                !add_real(code + 20, rb->resval.rpoint[2]))
                return false;
            break;
        case ValueKind::Real:
            if (!add_real(code, rb->resval.rreal)) return false;
            break;
        case ValueKind::Angle:
            if (!add_real(code, rb->resval.rreal * kDegreesPerRadian)) return false;
            break;
        case ValueKind::Short:
        case ValueKind::Long: {
            if (integers == kIntegers) return false;
            const long value = value_kind(code) == ValueKind::Short ? long(rb->resval.rint) : long(rb->resval.rlong);
            auto& room = integers_[integers++];
            const char* end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
            const std::string_view text(room.data(), std::size_t(end - room.data()));
            if (!add({code, text, integer_fits_code(code, value)})) return false;
            break;
        }
        case ValueKind::None:     // the -3 that starts xdata, among others
        case ValueKind::Name:     // a handle to look up
        case ValueKind::Unknown:  // refused
            return false;
        }
    }
    for (int code : required) {
        if ((seen & required_bit(code)) == 0) return false;
    }

    if (!layer || layer->empty()) {
        layer_ = sysvar_text(drawing, "CLAYER");
        layer = layer_;
    }
    if (layer->empty()) return false;
    const auto own_layer = own_name(drawing, serial, "LAYER", *layer, layer_record_);
    if (!own_layer) return false;  // to be made first
    views_[1].value = *own_layer;

    if (style_at) {
        const auto own_style = own_name(drawing, serial, "STYLE", views_[*style_at].value, style_record_);
        if (!own_style) return false;
        views_[*style_at].value = *own_style;
        views_[*style_at].checked = true;
    } else if (type == "TEXT") {
        // A text naming no style gets the current one, when the drawing has it.
        style_ = sysvar_text(drawing, "TEXTSTYLE");
        const auto own_style = own_name(drawing, serial, "STYLE", style_, style_record_);
        if (own_style && !add({7, *own_style, true})) return false;
    }
    return true;
}

}  // namespace qrv
