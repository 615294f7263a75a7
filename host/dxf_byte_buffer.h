// dxf_byte_buffer.h - memory for a whole file's bytes.
//
// Large buffers are mapped with transparent huge pages where the system
// offers them: filling a buffer of hundreds of megabytes page by page costs
// more than reading the file into it.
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
    std::size_t capacity() const { return capacity_; }
    // The first `size` bytes, which the owner has filled.
    std::string_view view(std::size_t size) const { return {data_, size}; }

private:
    void release();

    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

}  // namespace qrv::dxf
