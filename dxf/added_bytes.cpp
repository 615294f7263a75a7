#include "dxf/added_bytes.h"

#include <cstring>
#include <stdexcept>

namespace qrv::dxf {

namespace {

// Large enough that blocks are few, small enough that the last one's slack
// does not matter beside the file.
constexpr std::size_t kBlockSize = std::size_t(4) << 20;

// A place is the block's index in the high half and the offset in it in the
// low half.
constexpr unsigned kOffsetBits = 32;

}  // namespace

std::uint64_t AddedBytes::add(std::string_view bytes) {
    const Room room = make_room(bytes.size());
    if (!bytes.empty()) std::memcpy(room.data, bytes.data(), bytes.size());
    return room.place;
}

AddedBytes::Room AddedBytes::make_room(std::size_t size) {
    if (size > 0xFFFFFFFFu) throw std::length_error("a record larger than 4 GB");
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < size) {
        Block block;
        block.capacity = size > kBlockSize ? size : kBlockSize;
        block.data = std::make_unique_for_overwrite<char[]>(block.capacity);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    const Room room{(std::uint64_t(blocks_.size() - 1) << kOffsetBits) | block.used, block.data.get() + block.used};
    block.used += size;
    return room;
}

std::uint64_t AddedBytes::adopt(AddedBytes&& other) {
    const std::uint64_t shift = std::uint64_t(blocks_.size()) << kOffsetBits;
    for (Block& block : other.blocks_) blocks_.push_back(std::move(block));
    other.blocks_.clear();
    return shift;
}

AddedBytes::InBlock AddedBytes::in_block(std::uint64_t place, std::uint32_t size) const {
    const Block& block = blocks_.at(place >> kOffsetBits);
    const std::uint64_t start = place & 0xFFFFFFFFu;
    return {std::string_view(block.data.get(), start + size), start};
}

std::string_view AddedBytes::bytes(std::uint64_t place, std::uint32_t size) const {
    const InBlock at = in_block(place, size);
    return at.block.substr(at.start);
}

}  // namespace qrv::dxf
