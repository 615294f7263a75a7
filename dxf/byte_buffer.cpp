/*
 * Owns one uninitialised malloc block, which moves hand over and the destructor frees.
 */
#include "dxf/byte_buffer.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace qrv::dxf {

// malloc(0) may return null, which would look like a failure, so one byte is requested instead.
ByteBuffer::ByteBuffer(std::size_t size) : data_(static_cast<char*>(std::malloc(size ? size : 1))) {
    if (!data_) throw std::bad_alloc();
}

ByteBuffer::~ByteBuffer() { std::free(data_); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    // Self-assignment would otherwise free the block being kept.
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
}

}  // namespace qrv::dxf
