// lists_ahead.h - the entity lists of a selection set, made ahead of the
// module's asking, on several threads.
//
// The module reads every entity of a selection in turn (acedSSName, then
// acdbEntGet), twice over for a label (once for the type, once for the
// points), and making those lists was a fifth of labelling a large drawing,
// all on the module's thread.  When the module asks for an entity of a
// large set by its place, the lists of the next entities of the set are
// made together on helper threads while the module's thread waits, so the
// drawing does not change meanwhile.  Each is handed over when the module
// asks for that entity at that place, if its groups are still the bytes
// they were made from; else the list is made anew as always.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dxf/drawing.h"
#include "host/entity_lists.h"
#include "host/input/selection_sets.h"

namespace qrv {

class ListsAhead {
public:
    ListsAhead() = default;
    ListsAhead(const ListsAhead&) = delete;
    ListsAhead& operator=(const ListsAhead&) = delete;
    ~ListsAhead();

    // Sets of fewer entities after the place asked for are not worth it.
    static constexpr std::size_t kWorthFrom = 512;
    // Entities whose lists are made at a time.
    static constexpr std::size_t kWindow = 8192;

    // The module was given the index-th entity of `set`.
    void follow(Session& session, const SelectionSet& set, std::size_t index);
    // The set is freed.
    void forget(const SelectionSet& set);
    // The list of the record as acdbEntGet makes it (names of drawing
    // `serial`, no xdata), when it was made ahead for the place the module
    // was given last and the record is as it was; null otherwise.
    ResbufList take(const dxf::Drawing& drawing, intptr_t serial, dxf::RecordId id);

private:
    struct Ahead {
        dxf::RecordId id = 0;
        std::uint64_t place = 0;  // bytes_place when made
        bool wanted = false;      // the entity has a place
        resbuf* list = nullptr;
    };
    void release();
    // A window of lists from the index-th entity of set on.
    void start(Session& session, const SelectionSet& set, std::size_t index);
    void make_lists();

    const SelectionSet* set_ = nullptr;  // compared, never read
    const dxf::Drawing* drawing_ = nullptr;
    intptr_t serial_ = 0;
    std::size_t first_ = 0;    // the set's index of ahead_[0]
    std::size_t current_ = 0;  // the index the module was given last
    std::vector<Ahead> ahead_;
};

}  // namespace qrv
