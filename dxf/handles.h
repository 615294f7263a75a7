// handles.h - DXF handles: hexadecimal record numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv::dxf {

inline constexpr std::uint64_t kNoHandle = ~std::uint64_t{0};

// The handle's number; nullopt for text that is not 1 to 16 hex digits
// (blanks around it are allowed).  "0" is a valid handle: some writers use it.
std::optional<std::uint64_t> parse_handle(std::string_view text);
// Upper-case hex without leading zeros, as the host writes handles.
std::string format_handle(std::uint64_t handle);
// The same into `out`, in the room it has: a handle is written for every
// entity made.
void format_handle(std::uint64_t handle, std::string& out);

// Hands out handles that are new to a drawing: past the drawing's $HANDSEED
// and past every handle seen in it, whatever $HANDSEED says.  Handles never
// wrap round to 0: that would give again handles the drawing holds.
class HandleAllocator {
public:
    void saw(std::uint64_t handle) {
        if (handle != kNoHandle && handle >= next_) next_ = handle + 1;
    }
    void saw_seed(std::uint64_t seed) {
        if (seed != kNoHandle && seed > next_) next_ = seed;
    }
    // The next handle; nullopt once the largest, FFFFFFFFFFFFFFFE, is given.
    std::optional<std::uint64_t> take() {
        if (next_ == kNoHandle) return std::nullopt;
        return next_++;
    }
    // What $HANDSEED must say: the next handle to be given.
    std::uint64_t seed() const { return next_; }

private:
    std::uint64_t next_ = 1;
};

}  // namespace qrv::dxf
