// group_texts.h - a list of DXF groups whose value texts share one buffer.
//
// Kept from one use to the next, it makes a record's groups without an
// allocation per group: new entities are made by the thousand, and a
// string per group was most of their cost.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing.h"

namespace qrv {

class GroupTexts {
public:
    void clear();
    std::size_t size() const { return items_.size(); }
    int code(std::size_t i) const { return items_[i].code; }
    std::string_view value(std::size_t i) const { return {text_.data() + items_[i].at, items_[i].size}; }
    bool checked(std::size_t i) const { return items_[i].checked; }

    // `checked`: the value is known to fit its code (see GroupView).
    void add(int code, std::string_view value, bool checked = false);
    void insert(std::size_t at, int code, std::string_view value);
    void set_value(std::size_t i, std::string_view value);
    // The value is known to fit its code: it names a record that has it.
    void set_checked(std::size_t i) { items_[i].checked = true; }
    // Drops the groups from `first` on for which drop(code, value) holds,
    // keeping the order of the rest.
    template <class Drop>
    void remove_from(std::size_t first, Drop drop) {
        std::size_t kept = first;
        for (std::size_t i = first; i < items_.size(); ++i) {
            if (!drop(code(i), value(i))) items_[kept++] = items_[i];
        }
        items_.resize(kept);
    }
    // A real in the form DXF files use; checked when it is finite.  While
    // reals are kept as numbers, a finite one is not spelt here: its value
    // text is empty and its view carries the number (see GroupView).
    void add_real(int code, double value);
    void keep_reals_as_numbers(bool keep) { reals_as_numbers_ = keep; }
    void add_integer(int code, long value);

    // Views of the groups, valid until the next change.
    std::span<const dxf::GroupView> views();
    dxf::GroupList to_groups() const;

private:
    struct Item {
        int code;
        std::uint32_t at;
        std::uint32_t size;
        bool checked;
        bool is_real = false;
        double real = 0.0;
    };
    Item keep(int code, std::string_view value, bool checked);

    bool reals_as_numbers_ = false;
    std::vector<Item> items_;
    std::string text_;
    std::vector<dxf::GroupView> views_;
};

}  // namespace qrv
