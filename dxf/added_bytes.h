// added_bytes.h - the bytes of records made while a drawing is open,
// spelt as the file will hold them.
//
// A new record is kept as the bytes it will be written as, not as a list of
// groups: that costs its size and no more, and writing it is a copy.  The
// bytes sit in blocks that never move, so a record's place stays valid.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qrv::dxf {

class AddedBytes {
public:
    // Copies the bytes in; gives their place.
    std::uint64_t add(std::string_view bytes);
    // Room for `size` bytes that the caller writes at once: their place and
    // where to write them.
    struct Room {
        std::uint64_t place;
        char* data;
    };
    Room make_room(std::size_t size);

    // Takes over the blocks of `other`; a place that `other` gave is a place
    // here once the result is added to it.
    std::uint64_t adopt(AddedBytes&& other);

    // The bytes at a place.
    std::string_view bytes(std::uint64_t place, std::uint32_t size) const;
    // The block holding them, up to their end, and where they start in it
    // (the form the tag reader takes).
    struct InBlock {
        std::string_view block;
        std::uint64_t start;
    };
    InBlock in_block(std::uint64_t place, std::uint32_t size) const;

private:
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t used = 0;
        std::size_t capacity = 0;
    };
    std::vector<Block> blocks_;
};

}  // namespace qrv::dxf
