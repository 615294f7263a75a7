// pick.h - which entities the user means by a point, a handle or
// "the last one".
//
// Only main entities are found: the VERTEX and SEQEND records of a polyline
// and the ATTRIB records of a block reference belong to their owner, which
// is found in their place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dxf/drawing.h"
#include "host/entity_extents.h"

namespace qrv {

bool is_sub_entity_type(std::string_view type);

// Calls visit(id) for each main entity of the drawing, in database order.
template <class Visit>
void for_each_main_entity(const dxf::Drawing& drawing, Visit visit) {
    for (auto id = drawing.first_entity(); id; id = drawing.next_entity(*id))
        if (!is_sub_entity_type(drawing.type(*id))) visit(*id);
}

// Whether the user can select an entity by pointing at it or by ALL, a
// window or a pick: as in the real host, only what lies in the current
// space (model space: the stand-in shows no layout) on a layer that is not
// frozen.  A handle or "the last one" names an entity whatever it is.
class SelectableTest {
public:
    // Reads which layers are frozen: the test itself then only reads, and
    // may be asked from several threads once the drawing is settled.
    explicit SelectableTest(const dxf::Drawing& drawing);
    bool operator()(dxf::RecordId id) const;

private:
    const dxf::Drawing& drawing_;
    std::unordered_set<std::string> frozen_;  // names of frozen layers, in upper case
};

template <class Visit>
void for_each_selectable_entity(const dxf::Drawing& drawing, Visit visit) {
    const SelectableTest selectable(drawing);
    for_each_main_entity(drawing, [&](dxf::RecordId id) {
        if (selectable(id)) visit(id);
    });
}

// The selectable entities, in database order, as ALL selects them: testing
// one reads all its groups, and a large drawing's are shared out among
// threads.
std::vector<dxf::RecordId> selectable_entities(const dxf::Drawing& drawing);

// The selectable entity nearest to p, if it lies within the pick distance.  With no
// screen to pick on, the pick box is taken as on a screen showing the
// whole drawing: 1/200 of the drawing's larger extent.  Of entities at the
// same distance, the one drawn last (on top) is found.
std::optional<dxf::RecordId> entity_at(const dxf::Drawing& drawing, PlanPoint p);

// Finds main entities by handle (any case).  The first lookup walks the
// drawing once to learn which records are main entities; later ones cost
// a hash lookup each.
class HandleLookup {
public:
    explicit HandleLookup(const dxf::Drawing& drawing) : drawing_(drawing) {}
    // nullopt for a handle that is unknown or names a table record, an
    // object, a block's entity or a sub-entity.
    std::optional<dxf::RecordId> find(std::string_view handle);

private:
    const dxf::Drawing& drawing_;
    std::optional<std::unordered_set<dxf::RecordId>> main_entities_;
};

// The main entity made or read last.
std::optional<dxf::RecordId> last_main_entity(const dxf::Drawing& drawing);

}  // namespace qrv
