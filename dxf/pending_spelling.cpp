#include "dxf/pending_spelling.h"

#include <cstring>
#include <span>
#include <system_error>

#include "dxf/real_text.h"
#include "dxf/store.h"
#include "dxf/thread_place.h"
#include "dxf/writer.h"

namespace qrv::dxf {

namespace {

// Records handed to the spelling thread at once: large enough that a
// thread per batch costs nothing beside it, small enough that the batches
// in hand (one filling, one being spelt, with its bytes) take a few
// megabytes; at 8192 they were a twentieth of labelling a drawing of
// 100 000 segments at its peak, for no time saved.
constexpr std::size_t kBatchRecords = 4096;

template <class T>
char* put_raw(char* to, T value) {
    std::memcpy(to, &value, sizeof value);
    return to + sizeof value;
}

template <class T>
T take_raw(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

enum class FormKind : std::uint8_t { None, Plain, Subclassed };

char* put_text(char* to, std::string_view text) {
    to = put_raw(to, std::uint32_t(text.size()));
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    return to + text.size();
}

std::string_view take_text(const char*& at) {
    const auto size = take_raw<std::uint32_t>(at);
    const std::string_view text(at, size);
    at += size;
    return text;
}

// One record's groups as kept in a batch, read back with their reals
// spelt (and put in their form); the views last until the next read.
class RecordReader {
public:
    const std::vector<GroupView>& read(const char*& at) {
        groups_.clear();
        reals_.clear();
        const auto count = take_raw<std::uint32_t>(at);
        const auto form = take_raw<FormKind>(at);
        if (form != FormKind::None) {
            form_.subclassed = form == FormKind::Subclassed;
            form_.handle = take_text(at);
            form_.owner = take_text(at);
        }
        // Room for every real, so that the views into it stay put.
        reals_.reserve(std::size_t(count) * kRealTextSize);
        for (std::uint32_t i = 0; i < count; ++i) {
            GroupView g;
            g.code = take_raw<std::int16_t>(at);
            if (take_raw<std::uint8_t>(at) != 0) {
                char text[kRealTextSize];
                const std::size_t size = spell_real(take_raw<double>(at), text);
                const std::size_t from = reals_.size();
                reals_.append(text, size);
                g.value = std::string_view(reals_.data() + from, size);
            } else {
                g.value = take_text(at);
            }
            groups_.push_back(g);
        }
        if (form == FormKind::None) return groups_;
        entity_form(groups_, form_, formed_);
        return formed_;
    }

private:
    std::vector<GroupView> groups_;
    std::string reals_;
    RecordForm form_;
    std::vector<GroupView> formed_;
};

// Spells records [first, last) of a batch in the file's form; `at` is
// where the first one's groups start.
void spell_records(const TagStyle& style, const char* at, std::size_t first, std::size_t last, AddedBytes& bytes,
                   std::vector<std::uint64_t>& places, std::vector<std::uint32_t>& sizes) {
    RecordReader reader;
    std::string binary;
    places.reserve(last - first);
    sizes.reserve(last - first);
    for (std::size_t r = first; r < last; ++r) {
        const std::vector<GroupView>& record = reader.read(at);
        if (style.encoding == Encoding::Ascii) {
            std::size_t size = 0;
            for (const GroupView& g : record) size += ascii_group_size(style, g.code, g.value);
            const AddedBytes::Room room = bytes.make_room(size);
            char* to = room.data;
            for (const GroupView& g : record) to = spell_ascii_group(style, g.code, g.value, to);
            places.push_back(room.place);
            sizes.push_back(std::uint32_t(size));
        } else {
            binary.clear();
            for (const GroupView& g : record) encode_group(style, g.code, g.value, binary);
            places.push_back(bytes.add(binary));
            sizes.push_back(std::uint32_t(binary.size()));
        }
    }
}

}  // namespace

PendingSpelling::~PendingSpelling() {
    if (worker_.joinable()) worker_.join();
}

void PendingSpelling::add(Store& store, RecordId id, std::span<const GroupView> groups, const RecordForm* form) {
    // Sized first and written in place: a record is a few hundred bytes
    // in some fifty pieces, and appending them one by one cost more than
    // spelling them.
    std::size_t size = sizeof(std::uint32_t) + sizeof(FormKind);
    if (form) size += 2 * sizeof(std::uint32_t) + form->handle.size() + form->owner.size();
    for (const GroupView& g : groups) {
        size += sizeof(std::int16_t) + 1 + (g.is_real ? sizeof(double) : sizeof(std::uint32_t) + g.value.size());
    }
    std::string& out = filling_.groups;
    const std::size_t from = out.size();
    out.resize(from + size);
    char* to = out.data() + from;
    to = put_raw(to, std::uint32_t(groups.size()));
    to = put_raw(to, !form ? FormKind::None : form->subclassed ? FormKind::Subclassed : FormKind::Plain);
    if (form) {
        to = put_text(to, form->handle);
        to = put_text(to, form->owner);
    }
    for (const GroupView& g : groups) {
        to = put_raw(to, std::int16_t(g.code));
        to = put_raw(to, std::uint8_t(g.is_real ? 1 : 0));
        to = g.is_real ? put_raw(to, g.real) : put_text(to, g.value);
    }
    filling_.ids.push_back(id);
    filling_.starts.push_back(from);
    Record& r = store.records[id];
    r.added = true;
    r.pending = true;
    any_.store(true, std::memory_order_release);
    if (filling_.ids.size() >= kBatchRecords) hand_off(store);
}

void PendingSpelling::hand_off(Store& store) {
    collect(store);
    // The batch collected (emptied, its room kept) fills next: its memory
    // is in the caches and mapped, where a new one was fresh pages to fault
    // in for every batch.
    std::swap(in_work_, filling_);
    in_work_parts_ = {};
    next_part_ = 0;
    in_work_busy_ = true;
    try {
        // Off this thread's CPU, which is busy making the next batch.
        worker_ = std::thread([this, style = store.style, beside = current_cpu()] { spell_batch(style, beside); });
    } catch (...) {
        // No thread: collect spells every part.
    }
}

std::size_t PendingSpelling::part_start(std::size_t k) const { return in_work_.ids.size() * k / kParts; }

void PendingSpelling::spell_part(const TagStyle& style, std::size_t k, Spelt& into) const {
    const std::size_t first = part_start(k), last = part_start(k + 1);
    if (first == last) return;
    spell_records(style, in_work_.groups.data() + in_work_.starts[first], first, last, into.bytes, into.places,
                  into.sizes);
}

void PendingSpelling::spell_parts(const TagStyle& style) {
    for (std::size_t k = next_part_++; k < kParts; k = next_part_++) {
        try {
            spell_part(style, k, in_work_parts_[k]);
        } catch (...) {
            in_work_parts_[k].error = std::current_exception();
        }
    }
}

void PendingSpelling::spell_batch(const TagStyle& style, int beside) {
    // A part to each thread: one thread spelt a batch more slowly than the
    // adding thread made the next, which then had to help.  The helpers
    // are started here rather than there, where each would cost it a
    // thread's start.  With two CPUs the adding thread went slower with
    // helpers than without; from three on, all of them helped (measured on
    // three and four).  Counted before this thread keeps off its CPU.
    const std::size_t helper_count = usable_cpus() >= kCpusForHelpers ? kParts - 1 : 0;
    keep_off_cpu(beside);
    std::array<std::thread, kParts - 1> helpers;
    for (std::thread& helper : std::span(helpers).first(helper_count)) {
        try {
            helper = std::thread([this, &style, beside] {
                keep_off_cpu(beside);
                spell_parts(style);
            });
        } catch (const std::system_error&) {
            break;  // the parts left are taken by the threads there are
        }
    }
    spell_parts(style);
    for (std::thread& helper : helpers) {
        if (helper.joinable()) helper.join();
    }
}

void PendingSpelling::collect(Store& store) {
    if (!in_work_busy_) return;
    // Rather than wait for the thread, this one spells what it has not begun.
    spell_parts(store.style);
    if (worker_.joinable()) worker_.join();
    for (std::size_t k = 0; k < kParts; ++k) {
        if (!in_work_parts_[k].error) continue;
        // Spelt again here: a part that fails again keeps its error, and
        // the batch stays in work with its records pending, for the next try.
        Spelt again;
        spell_part(store.style, k, again);
        in_work_parts_[k] = std::move(again);
    }
    for (std::size_t k = 0; k < kParts; ++k) apply(store, in_work_, part_start(k), in_work_parts_[k]);
    in_work_.clear();
    in_work_parts_ = {};
    in_work_busy_ = false;
}

void PendingSpelling::apply(Store& store, const Batch& batch, std::size_t first, Spelt& spelt) {
    const std::uint64_t shift = store.added.adopt(std::move(spelt.bytes));
    for (std::size_t i = 0; i < spelt.places.size(); ++i) {
        Record& r = store.records[batch.ids[first + i]];
        r.begin = spelt.places[i] + shift;
        r.size = spelt.sizes[i];
        r.pending = false;
    }
}

void PendingSpelling::settle(Store& store) {
    if (!any()) return;
    std::lock_guard lock(settling_);
    if (!any()) return;
    // The batch still filling is spelt here while the thread finishes the
    // one in work, and given its bytes after it.
    Spelt last;
    if (!filling_.ids.empty()) {
        spell_records(store.style, filling_.groups.data(), 0, filling_.ids.size(), last.bytes, last.places,
                      last.sizes);
    }
    collect(store);
    if (!filling_.ids.empty()) {
        apply(store, filling_, 0, last);
        filling_.clear();
    }
    any_.store(false, std::memory_order_release);
}

}  // namespace qrv::dxf
