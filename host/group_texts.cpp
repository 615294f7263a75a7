/*
 * Value texts are appended to one string while small items record each one's offset and length, so
 * inserting or replacing a group moves items, not text. Offsets stay good when the string grows
 * and reallocates; pointers are made only in views(), which is why a change to the groups calls
 * for new views.
 */
#include "host/group_texts.h"

#include <charconv>
#include <cmath>

#include "host/entity_lists.h"

namespace qrv {

void GroupTexts::clear() {
    items_.clear();
    text_.clear();
}

// With "0" and "LINE" held, the text is 5 long, so "8.5" gets offset 5 and size 3.
GroupTexts::Item GroupTexts::keep(int code, std::string_view value, bool checked) {
    const auto at = std::uint32_t(text_.size());
    text_.append(value);
    return {code, at, std::uint32_t(value.size()), checked};
}

void GroupTexts::add(int code, std::string_view value, bool checked) { items_.push_back(keep(code, value, checked)); }

void GroupTexts::insert(std::size_t at, int code, std::string_view value) {
    items_.insert(items_.begin() + std::ptrdiff_t(at), keep(code, value, false));
}

void GroupTexts::set_value(std::size_t i, std::string_view value) {
    // The old text stays in the buffer, unused, until the next clear.
    items_[i] = keep(items_[i].code, value, false);
}

void GroupTexts::add_real(int code, double value) {
    // An infinity or NaN goes on as text, unchecked, even while reals are kept as numbers.
    if (reals_as_numbers_ && std::isfinite(value)) {
        items_.push_back({code, std::uint32_t(text_.size()), 0, true, true, value});
        return;
    }
    char buffer[kRealTextSize];
    items_.push_back(keep(code, std::string_view(buffer, spell_real(value, buffer)), std::isfinite(value)));
}

void GroupTexts::add_integer(int code, long value) {
    // The longest 64-bit value takes 20 characters with its minus, so to_chars cannot run out.
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    items_.push_back(keep(code, std::string_view(buffer, std::size_t(end - buffer)), false));
}

std::span<const dxf::GroupView> GroupTexts::views() {
    views_.clear();
    for (const Item& item : items_) {
        views_.push_back({item.code, {text_.data() + item.at, item.size}, item.checked, item.is_real, item.real});
    }
    return views_;
}

dxf::GroupList GroupTexts::to_groups() const {
    dxf::GroupList groups;
    groups.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Reals held as numbers have empty texts, so they are spelt here.
        char real[kRealTextSize];
        groups.push_back({code(i), items_[i].is_real ? std::string(real, spell_real(items_[i].real, real)) : std::string(value(i))});
    }
    return groups;
}

}  // namespace qrv
