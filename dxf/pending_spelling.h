// pending_spelling.h - new records whose reals are spelt on other threads.
//
// Spelling a real as the shortest text that reads back as the same double
// is most of what a new entity costs, and the entities come by the million
// from one thread (the plug-in's).  So a new record that holds reals as
// numbers is kept as its groups, in batches; each full batch is spelt into
// the file's form on a thread of its own while the next one fills, and the
// records take their bytes when the batch is collected.  Whatever reads a
// record's bytes, and saving, settles first: then every record is spelt.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "dxf/added_bytes.h"
#include "dxf/drawing.h"
#include "dxf/record_forms.h"

namespace qrv::dxf {

struct Store;

class PendingSpelling {
public:
    PendingSpelling() = default;
    PendingSpelling(const PendingSpelling&) = delete;
    PendingSpelling& operator=(const PendingSpelling&) = delete;
    ~PendingSpelling();  // waits for a batch being spelt

    // Keeps the groups of the added record `id` (in the store already) until
    // it is spelt, and marks it pending.  From the thread that changes the
    // drawing.  With a form the groups are an entity's as given, put in that
    // form (entity_form) when they are spelt.
    void add(Store& store, RecordId id, std::span<const GroupView> groups, const RecordForm* form = nullptr);
    // Spells every pending record into the store's added bytes.  Safe from
    // several threads at once; cheap when nothing is pending.
    void settle(Store& store);
    bool any() const { return any_.load(std::memory_order_acquire); }

private:
    // The groups of some records, one after another: per record its group
    // count and its form (a byte: none, or whether subclassed; then the
    // handle's and the owner's length and bytes), then per group its code,
    // a kind byte and the real's 8 bytes or the text's length and bytes.
    struct Batch {
        std::vector<RecordId> ids;
        std::string groups;
        // Empties it and keeps its room, for the batch after it.
        void clear() {
            ids.clear();
            groups.clear();
        }
    };
    // A batch spelt: its bytes and, per record, their place and size.
    struct Spelt {
        AddedBytes bytes;
        std::vector<std::uint64_t> places;
        std::vector<std::uint32_t> sizes;
        std::exception_ptr error;
    };

    void hand_off(Store& store);
    // Waits for the batch in work and gives its records their bytes.
    void collect(Store& store);
    static void apply(Store& store, const Batch& batch, Spelt& spelt);

    Batch filling_;
    Batch in_work_;
    Spelt in_work_spelt_;
    bool in_work_busy_ = false;  // in_work_ holds a batch, spelt or being spelt
    std::thread worker_;
    std::mutex settling_;
    std::atomic<bool> any_{false};
};

}  // namespace qrv::dxf
