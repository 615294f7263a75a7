#include "host/lists_ahead.h"

#include <algorithm>
#include <new>
#include <utility>

#include "dxf/handles.h"
#include "dxf/parallel.h"
#include "host/names.h"

namespace qrv {

namespace {

// Handles are looked up by the module's thread alone (the drawing's index
// of them fills as it is asked): a list made ahead holds each handle it
// names as a number under this mark, and gets the name when handed over.
constexpr intptr_t kHandleToName = -0x4E41;  // never a drawing serial

HandleNames handles_kept_as_numbers() {
    HandleNames names;
    names.name_of = [](std::string_view handle, ads_name out) {
        const auto number = dxf::parse_handle(handle);
        if (!number) return false;
        out[0] = kHandleToName;
        out[1] = static_cast<intptr_t>(*number);
        return true;
    };
    return names;
}

void name_handles(resbuf* list, const HandleNames& names) {
    for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
        if (value_kind(rb->restype) != ValueKind::Name || rb->resval.rlname[0] != kHandleToName) continue;
        const std::string handle = dxf::format_handle(static_cast<std::uint64_t>(rb->resval.rlname[1]));
        if (!names.name_of(handle, rb->resval.rlname)) {
            rb->resval.rlname[0] = 0;
            rb->resval.rlname[1] = 0;
        }
    }
}

// The list of an entity whose groups are its bytes, as acdbEntGet (without
// applications) makes it, but for its handles (see kHandleToName).
resbuf* list_ahead(const dxf::Drawing& drawing, dxf::RecordId id, intptr_t serial, const HandleNames& names) {
    static thread_local std::vector<dxf::GroupView> views;
    drawing.group_views(id, views);
    const auto xdata = std::find_if(views.begin(), views.end(), [](const dxf::GroupView& g) { return g.code == 1001; });
    return record_list(id, serial, std::span<const dxf::GroupView>(views.begin(), xdata), names).release();
}

}  // namespace

ListsAhead::~ListsAhead() { release(); }

void ListsAhead::release() {
    for (Ahead& ahead : ahead_) acutRelRb(std::exchange(ahead.list, nullptr));
    ahead_.clear();
    set_ = nullptr;
}

void ListsAhead::forget(const SelectionSet& set) {
    if (&set == set_) release();
}

void ListsAhead::follow(Session& session, const SelectionSet& set, std::size_t index) {
    current_ = index;
    if (&set == set_ && index >= first_ && index < first_ + ahead_.size()) return;
    release();
    // Only ever a saving: without memory for it, the lists are made as asked.
    try {
        start(session, set, index);
    } catch (const std::bad_alloc&) {
        release();
    }
}

void ListsAhead::start(Session& session, const SelectionSet& set, std::size_t index) {
    if (set.size() - index < kWorthFrom || session.result_buffers_limited()) return;
    const auto ref = entity_ref(&set.at(index).first);
    if (!ref) return;
    const dxf::Drawing* drawing = session.drawing_by_serial(ref->drawing_serial);
    if (drawing == nullptr) return;
    set_ = &set;
    drawing_ = drawing;
    serial_ = ref->drawing_serial;
    first_ = index;
    const std::size_t end = std::min(set.size(), index + kWindow);
    ahead_.resize(end - index);
    for (std::size_t i = index; i < end; ++i) {
        const NameKey& name = set.at(i);
        if (name.first != serial_ || name.second <= 0) continue;
        const auto id = static_cast<dxf::RecordId>(name.second - 1);
        if (!drawing->is_live(id)) continue;
        if (const auto place = drawing->bytes_place(id)) ahead_[i - index] = {id, *place, true, nullptr};
    }
    make_lists();
}

void ListsAhead::make_lists() {
    constexpr std::size_t kTask = 256;  // entities a helper takes at a time
    const HandleNames names = handles_kept_as_numbers();
    const auto work = [&](std::size_t task) {
        const std::size_t end = std::min(ahead_.size(), (task + 1) * kTask);
        for (std::size_t i = task * kTask; i < end; ++i) {
            if (ahead_[i].wanted) ahead_[i].list = list_ahead(*drawing_, ahead_[i].id, serial_, names);
        }
    };
    try {
        dxf::in_parallel((ahead_.size() + kTask - 1) / kTask, work);
    } catch (...) {
        // Whatever went wrong is met again, and told, when the module asks.
        release();
    }
}

ResbufList ListsAhead::take(const dxf::Drawing& drawing, intptr_t serial, dxf::RecordId id) {
    if (set_ == nullptr || &drawing != drawing_ || serial != serial_ || current_ < first_ ||
        current_ >= first_ + ahead_.size())
        return nullptr;
    Ahead& ahead = ahead_[current_ - first_];
    if (ahead.list == nullptr || ahead.id != id || drawing.bytes_place(id) != ahead.place) return nullptr;
    ResbufList list(std::exchange(ahead.list, nullptr));
    name_handles(list.get(), handle_names(drawing, serial));
    return list;
}

}  // namespace qrv
