// resbuf.cpp - result-buffer lists: items from a pool that acutRelRb gives
// them back to, texts as plain C allocations, so that a list made here can
// be released by acutRelRb wherever it ends up.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "host/entity_lists.h"
#include "host/session.h"
#include "shell/host.h"

namespace {

using qrv::ValueKind;

// Items left before acutNewRb runs out on purpose, for the session that
// asked; every other session is never refused.  Kept outside the session's
// parts because it is read at every allocation.
struct AllocationBudget {
    const qrv::Session* owner = nullptr;
    int left = -1;
};
AllocationBudget allocation_budget;

bool allocation_allowed() {
    if (allocation_budget.owner == nullptr || allocation_budget.owner != qrv::Session::newest()) return true;
    if (allocation_budget.left == 0) return false;
    if (allocation_budget.left > 0) --allocation_budget.left;
    return true;
}

// Every entity read or made is a list of a dozen items, and a malloc and a
// free per item was a tenth of labelling a drawing.  Freed items go on a
// list of their thread, chained through rbnext; the blocks they come from
// are never given back, so an item released on another thread is still
// good memory.  An item has room for a short text of its own (the type, the
// layer, a label), which spares the text's malloc and free too.  Builds
// with the address sanitizer take each item and text from malloc, so that
// the sanitizer still sees every use after release.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kPoolBlock = 4096;  // items
constexpr std::size_t kItemText = 40;     // bytes of text an item holds, its end included

struct PooledItem {
    resbuf rb;  // first: an item's address is its resbuf's
    char text[kItemText];
};

thread_local resbuf* free_items = nullptr;

resbuf* new_pool_block() {
    static std::mutex blocks_lock;
    static std::vector<std::unique_ptr<PooledItem[]>> blocks;
    auto block = std::make_unique<PooledItem[]>(kPoolBlock);
    for (std::size_t i = 1; i + 1 < kPoolBlock; ++i) block[i].rb.rbnext = &block[i + 1].rb;
    free_items = &block[1].rb;
    resbuf* first = &block[0].rb;
    const std::lock_guard<std::mutex> hold(blocks_lock);
    blocks.push_back(std::move(block));
    return first;
}

// The item's own room for a text: only pooled items have one.
char* own_text(resbuf* rb) { return kPooled ? reinterpret_cast<PooledItem*>(rb)->text : nullptr; }

resbuf* take_item() {
    if (!kPooled) return static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    resbuf* rb = free_items;
    if (rb == nullptr) {
        rb = new_pool_block();
    } else {
        free_items = rb->rbnext;
    }
    *rb = resbuf{};
    return rb;
}

void give_back(resbuf* rb) {
    if (!kPooled) {
        std::free(rb);
        return;
    }
    rb->rbnext = free_items;
    free_items = rb;
}

bool ends_build_list(int type) { return type == 0 || type == RTNONE; }

// Reads the value that follows `type` in acutBuildList's arguments.
// False for a type whose value kind is unknown: the caller cannot know how
// far to read, so the whole list is refused.
bool read_value(resbuf* rb, va_list* args) {
    switch (qrv::value_kind(rb->restype)) {
    case ValueKind::None:
        return true;
    case ValueKind::Text: {
        const char* text = va_arg(*args, const char*);
        return qrv::set_item_text(rb, text == nullptr ? "" : text);
    }
    case ValueKind::Short:
        rb->resval.rint = static_cast<short>(va_arg(*args, int));
        return true;
    case ValueKind::Long:
        rb->resval.rlong = static_cast<int32_t>(va_arg(*args, int));
        return true;
    case ValueKind::Real:
    case ValueKind::Angle:
        rb->resval.rreal = va_arg(*args, double);
        return true;
    case ValueKind::Point: {
        const ads_real* point = va_arg(*args, const ads_real*);
        if (point == nullptr) return false;
        rb->resval.rpoint[0] = point[0];
        rb->resval.rpoint[1] = point[1];
        rb->resval.rpoint[2] = rb->restype == RTPOINT ? 0.0 : point[2];
        return true;
    }
    case ValueKind::Name: {
        const intptr_t* name = va_arg(*args, const intptr_t*);
        if (name == nullptr) return false;
        rb->resval.rlname[0] = name[0];
        rb->resval.rlname[1] = name[1];
        return true;
    }
    case ValueKind::Unknown:
        return false;
    }
    return false;
}

}  // namespace

bool qrv::set_item_text(resbuf* item, std::string_view text) {
    char* room = text.size() < kItemText ? own_text(item) : nullptr;
    char* copy = room != nullptr ? room : static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) return false;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    item->resval.rstring = copy;
    return true;
}

extern "C" {

LQRV_HOST_API struct resbuf* acutNewRb(int type) {
    if (!allocation_allowed()) return nullptr;
    resbuf* rb = take_item();
    if (rb == nullptr) return nullptr;
    rb->restype = static_cast<short>(type);
    return rb;
}

LQRV_HOST_API int acutRelRb(struct resbuf* list) {
    while (list != nullptr) {
        resbuf* next = list->rbnext;
        // A text the module put in the item in place of the host's is its
        // own allocation, freed as such.
        if (qrv::value_kind(list->restype) == ValueKind::Text && list->resval.rstring != own_text(list))
            std::free(list->resval.rstring);
        give_back(list);
        list = next;
    }
    return RTNORM;
}

LQRV_HOST_API struct resbuf* acutBuildList(int type, ...) {
    va_list args;
    va_start(args, type);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool ok = true;
    for (int current = type; !ends_build_list(current); current = va_arg(args, int)) {
        resbuf* rb = acutNewRb(current);
        if (rb == nullptr) {
            ok = false;
            break;
        }
        if (tail == nullptr) {
            head = rb;
        } else {
            tail->rbnext = rb;
        }
        tail = rb;
        if (!read_value(rb, &args)) {
            ok = false;
            break;
        }
        // 0 ends the arguments, so the 0 group of an entity list is given
        // as RTDXF0 and becomes the group it stands for.
        if (rb->restype == RTDXF0) rb->restype = 0;
    }
    va_end(args);
    if (!ok) {
        acutRelRb(head);
        return nullptr;
    }
    return head;
}

}  // extern "C"

void qrv::Session::fail_result_buffers_after(int count) {
    if (count >= 0) {
        allocation_budget = {this, count};
    } else if (allocation_budget.owner == this) {
        allocation_budget = {};
    }
}
