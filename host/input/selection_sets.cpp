// selection_sets.cpp - the sets, and acedSSLength, acedSSName, acedSSAdd and
// acedSSFree.
#include "host/input/selection_sets.h"

#include "host/input/guard.h"
#include "host/names.h"

namespace qrv {

bool SelectionSet::add(const NameKey& entity) {
    if (!members_.insert(entity).second) return false;
    order_.push_back(entity);
    return true;
}

void SelectionSets::open(SelectionSet set, ads_name name) {
    const intptr_t number = next_number_++;
    sets_.emplace(number, std::move(set));
    make_selection_set_name(number, name);
}

SelectionSet* SelectionSets::find(const ads_name name) {
    const auto number = selection_set_number(name);
    if (!number) return nullptr;
    const auto found = sets_.find(*number);
    return found == sets_.end() ? nullptr : &found->second;
}

bool SelectionSets::free(const ads_name name) {
    const auto number = selection_set_number(name);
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

LQRV_HOST_API int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
    if (result == nullptr) return RTERROR;
    return guarded_input([&](Session& session) {
        SelectionSets& sets = selection_sets(session);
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
