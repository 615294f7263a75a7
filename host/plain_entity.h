// plain_entity.h - the groups of a new entity read from a plain list in
// one pass.
//
// Labels are made by the million, each from a list of a dozen items that
// gives a type, a layer, a style and values, and nothing the host must look
// up by handle or keep for itself.  The general way of making an entity
// (the list's groups gathered, sifted, looked up one code at a time) was
// most of what a label cost; such a list is read once here instead, into
// the groups that way would give it.  Any other list is left to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dxf/drawing.h"
#include "shell/host.h"

namespace qrv {

class PlainEntity {
public:
    // Reads the list as the entity it makes in `drawing` (whose records are
    // named with `serial`).  False, with the drawing untouched, for a list
    // that is not plain: one with xdata, entity names, a type without a
    // fixed set of groups (LWPOLYLINE), a layer to be made, a style or a
    // value the host would refuse, or more than the room kept here.
    bool read(const dxf::Drawing& drawing, std::intptr_t serial, const resbuf* list);
    // The groups read, in the order the entity is given them; valid until
    // the next read.
    std::span<const dxf::GroupView> views() const { return {views_.data(), view_count_}; }

private:
    // A layer or style found by the name a list gives it, and the record's
    // own spelling; kept while the drawing's tables are unchanged (its
    // tables_mark).
    struct KnownRecord {
        std::intptr_t serial = 0;
        std::string given;
        std::uint64_t mark = 0;
        std::string own;
    };
    // The record's own spelling of name (name itself when the record has
    // none), or nullopt when the table has no such record.
    static std::optional<std::string_view> own_name(const dxf::Drawing& drawing, std::intptr_t serial,
                                                    const char* table, std::string_view name, KnownRecord& known);

    // Room kept, rather than a vector: a label's dozen groups are added one
    // by one, and a push_back that was not inlined cost a twentieth of it.
    static constexpr std::size_t kGroups = 64;         // groups a plain list may make
    static constexpr std::size_t kIntegers = 8;        // integer groups a plain list may hold
    static constexpr std::size_t kIntegerText = 24;    // room for a long's text
    static constexpr std::size_t kTypeText = 16;

    // Adds a group; false when the room is full.
    bool add(const dxf::GroupView& view) {
        if (view_count_ == views_.size()) return false;
        views_[view_count_++] = view;
        return true;
    }

    std::array<dxf::GroupView, kGroups> views_{};
    std::size_t view_count_ = 0;
    std::array<std::array<char, kIntegerText>, kIntegers> integers_{};
    std::array<char, kTypeText> type_{};
    std::string layer_;  // the current layer's name, when the list names none
    std::string style_;  // the current style's name, when a text names none
    KnownRecord layer_record_;
    KnownRecord style_record_;
};

}  // namespace qrv
