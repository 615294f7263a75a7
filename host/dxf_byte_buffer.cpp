/*
 * Owns one block of raw memory, taken from mmap when large and from the heap otherwise. The mapped
 * flag records which, since each kind must be given back its own way. Moving hands over the block
 * and leaves the source empty.
 */
#include "dxf_byte_buffer.h"

#include <cstdlib>
#include <new>
#include <utility>

#if !defined(_WIN32)
#include <sys/mman.h>
#endif

namespace qrv::dxf {

namespace {
// 4 MiB, or 4194304 bytes; a buffer of exactly this size is already mapped.
constexpr std::size_t kMapFrom = std::size_t(4) << 20;
}

ByteBuffer::ByteBuffer(std::size_t size) : capacity_(size) {
#if !defined(_WIN32)  // Windows has no mmap, and its large pages need a privilege: the heap serves
    if (size >= kMapFrom) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        ::madvise(p, size, MADV_HUGEPAGE);
#endif
        data_ = static_cast<char*>(p);
        mapped_ = true;
        return;
    }
#endif
    // Asks for at least one byte, so that null can only mean failure.
    data_ = static_cast<char*>(std::malloc(size ? size : 1));
    if (!data_) throw std::bad_alloc();
}

ByteBuffer::~ByteBuffer() { release(); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    // Without this test a self-move would free the block it is keeping.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void ByteBuffer::release() {
    if (!data_) return;
#if defined(_WIN32)
    std::free(data_);  // never mapped there
#else
    // munmap needs the full mapped length, so capacity_ must still be unchanged here.
    if (mapped_) ::munmap(data_, capacity_);
    else std::free(data_);
#endif
    data_ = nullptr;
}

}  // namespace qrv::dxf
