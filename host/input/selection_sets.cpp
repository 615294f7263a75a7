// selection_sets.cpp - the sets, and acedSSLength, acedSSName, acedSSAdd and
// acedSSFree.
#include "host/input/selection_sets.h"

#include <algorithm>

#include "host/input/guard.h"
#include "host/names.h"

namespace qrv {

// Linear probing: slots_ holds positions in order_ plus one, and 0 marks a free slot. Returns the
// entity's slot, or the free one where it would go. The table must have a free slot, or the search
// would not end; add sees to that.
std::size_t SelectionSet::slot_of(const NameKey& entity) const {
    // Works as a mask because the size is a power of two: 16, then doubled.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = NameKeyHash()(entity) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (slots_[slot] != 0 && order_[slots_[slot] - 1] != entity) slot = (slot + 1) & mask;
    return slot;
}

void SelectionSet::grow() {
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), 0);
    // A slot depends on the mask, so a new size means placing every entity again.
    for (std::size_t i = 0; i < order_.size(); ++i) slots_[slot_of(order_[i])] = static_cast<std::uint32_t>(i + 1);
}

bool SelectionSet::add(const NameKey& entity) {
    // Keeps the table at most half full: the first entity makes 16 slots, the ninth (2 * 9 > 16)
    // makes 32. This comes before slot_of because growing moves the slots.
    if (2 * (order_.size() + 1) > slots_.size()) grow();
    const std::size_t slot = slot_of(entity);
    if (slots_[slot] != 0) return false;
    order_.push_back(entity);
    slots_[slot] = static_cast<std::uint32_t>(order_.size());
    return true;
}

void SelectionSets::open(SelectionSet set, ads_name name) {
    const intptr_t number = next_number_++;
    sets_.emplace(number, std::move(set));
    make_selection_set_name(number, name);
}

// The pointer leads into sets_, so it must not be used after that set is freed.
SelectionSet* SelectionSets::find(const ads_name name) {
    const auto number = selection_set_number(name);
    if (!number) return nullptr;
    const auto found = sets_.find(*number);
    return found == sets_.end() ? nullptr : &found->second;
}

bool SelectionSets::free(const ads_name name) {
    const auto number = selection_set_number(name);
    // Freeing the same set a second time gives false, as its number is gone from sets_.
    return number && sets_.erase(*number) != 0;
}

}  // namespace qrv

using namespace qrv;

extern "C" {

LQRV_HOST_API int acedSSLength(const ads_name ss, int32_t* length) {
    if (length == nullptr) return RTERROR;
    return guarded_input([&](Session& session) {
        const SelectionSet* set = selection_sets(session).find(ss);
        if (set == nullptr) return RTERROR;
        *length = static_cast<int32_t>(set->size());
        return RTNORM;
    });
}

LQRV_HOST_API int acedSSName(const ads_name ss, int32_t index, ads_name entity) {
    if (entity == nullptr) return RTERROR;
    return guarded_input([&](Session& session) {
        const SelectionSet* set = selection_sets(session).find(ss);
        if (set == nullptr || index < 0 || static_cast<std::size_t>(index) >= set->size()) return RTERROR;
        entity[0] = set->at(static_cast<std::size_t>(index)).first;
        entity[1] = set->at(static_cast<std::size_t>(index)).second;
        return RTNORM;
    });
}

// Without ss a new set is opened, empty if entity is null too; with ss that set is extended in
// place and result receives its name.
LQRV_HOST_API int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
    if (result == nullptr) return RTERROR;
    return guarded_input([&](Session& session) {
        SelectionSets& sets = selection_sets(session);
        // Tested before a set is made or changed, so an unknown entity leaves the sets as they
        // were.
        if (entity != nullptr && !session.resolve(entity)) return RTERROR;
        if (ss == nullptr) {
            SelectionSet fresh;
            if (entity != nullptr) fresh.add(name_key(entity));
            sets.open(std::move(fresh), result);
            return RTNORM;
        }
        SelectionSet* set = sets.find(ss);
        if (set == nullptr) return RTERROR;
        if (entity != nullptr) set->add(name_key(entity));
        // result may be the very array ss is.
        const ads_name same{ss[0], ss[1]};
        result[0] = same[0];
        result[1] = same[1];
        return RTNORM;
    });
}

LQRV_HOST_API int acedSSFree(const ads_name ss) {
    return guarded_input([&](Session& session) { return selection_sets(session).free(ss) ? RTNORM : RTERROR; });
}

}  // extern "C"
