// byte_buffer.h - memory for a whole file's bytes, not cleared first
// (the file's bytes are read into it at once).
#pragma once

#include <cstddef>
#include <string_view>

namespace qrv::dxf {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::size_t size);  // throws std::bad_alloc
    ~ByteBuffer();
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    char* data() { return data_; }
    // The first `size` bytes, which the owner has filled.
    std::string_view view(std::size_t size) const { return {data_, size}; }

private:
    char* data_ = nullptr;
};

}  // namespace qrv::dxf
