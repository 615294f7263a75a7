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

#include <array>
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
struct TagStyle;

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
        std::vector<std::size_t> starts;  // where each record's groups start
        std::string groups;
        // Empties it and keeps its room, for the batch after it.
        void clear() {
            ids.clear();
            starts.clear();
            groups.clear();
        }
    };
    // Records spelt: their bytes and, per record, their place and size.
    struct Spelt {
        AddedBytes bytes;
        std::vector<std::uint64_t> places;
        std::vector<std::uint32_t> sizes;
        std::exception_ptr error;
    };
    // The batch in work is spelt in parts, taken in turn by its thread and
    // that thread's helpers and, once the adding thread has to wait for it,
    // by that thread too.
    static constexpr std::size_t kParts = 4;

    void hand_off(Store& store);
    // Where part k of the batch in work starts, as a record's index in it
    // (k = kParts: its end).
    std::size_t part_start(std::size_t k) const;
    // Spells part k of the batch in work into `into`.  Throws as spelling does.
    void spell_part(const TagStyle& style, std::size_t k, Spelt& into) const;
    // Spells the parts of the batch in work that no thread has taken yet.
    void spell_parts(const TagStyle& style);
    // The spelling thread's work: the batch in work spelt by it and its
    // helpers, all kept off the CPU `beside`.
    void spell_batch(const TagStyle& style, int beside);
    // Waits for the batch in work, helping with it, and gives its records
    // their bytes.
    void collect(Store& store);
    // Gives the records of `batch` from `first` on the bytes `spelt` holds.
    static void apply(Store& store, const Batch& batch, std::size_t first, Spelt& spelt);

    Batch filling_;
    Batch in_work_;
    std::array<Spelt, kParts> in_work_parts_;
    std::atomic<std::size_t> next_part_{0};
    bool in_work_busy_ = false;  // in_work_ holds a batch, spelt or being spelt
    std::thread worker_;
    std::mutex settling_;
    std::atomic<bool> any_{false};
};

}  // namespace qrv::dxf
