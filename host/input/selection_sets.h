// selection_sets.h - the selection sets that the host hands to the module.
//
// A set keeps its entities in the order they were selected, each once, with
// constant-time membership, so building a set of n entities costs O(n)
// whatever the size of the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/input/state.h"
#include "host/session.h"

namespace qrv {

class SelectionSet {
public:
    // False when the entity was in the set already.
    bool add(const NameKey& entity);
    bool contains(const NameKey& entity) const { return !slots_.empty() && slots_[slot_of(entity)] != 0; }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const NameKey& at(std::size_t index) const { return order_[index]; }
    const std::vector<NameKey>& entities() const { return order_; }

private:
    // Where the entity is in the table, or the empty slot it would take.
    std::size_t slot_of(const NameKey& entity) const;
    void grow();

    std::vector<NameKey> order_;
    // An open-addressing table of places in order_ plus one (0: empty), at
    // most half full: a set of ALL holds every entity of the drawing, and a
    // node per member cost more than the rest of adding it.
    std::vector<std::uint32_t> slots_;
};

// The open sets of a session (Session::part<SelectionSets>()).
class SelectionSets {
public:
    // Keeps the set and writes its new name; numbers are never reused, so a
    // freed set's name never names another set.
    void open(SelectionSet set, ads_name name);
    // The open set a name stands for, or null.
    SelectionSet* find(const ads_name name);
    // False when the name stands for no open set.
    bool free(const ads_name name);
    std::size_t open_count() const { return sets_.size(); }

private:
    std::unordered_map<intptr_t, SelectionSet> sets_;
    intptr_t next_number_ = 1;
};

inline SelectionSets& selection_sets(Session& session) { return session.part<SelectionSets>(); }

}  // namespace qrv
