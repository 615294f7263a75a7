/*
 * Copies and formats text into fixed-size buffers, cutting what does not fit and reporting whether
 * everything did. TextBuilder chains such pieces in one caller-owned buffer. Its first cut or
 * failure is remembered, and later pieces are then skipped, so the result never has a gap in the
 * middle.
 */
#include "output/bounded_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Copies what fits of src (null: nothing) into dst, which has room for
// size - 1 characters and the terminator; how many were copied, and in
// `whole` whether that was all of src.
static std::size_t copy_bounded(char *dst, std::size_t size, const char *src, bool &whole) {
    if (src == nullptr) {
        src = "";
    }
    // With no room even for a terminator nothing is written, and only an empty text counts as
    // whole.
    if (dst == nullptr || size == 0) {
        whole = *src == '\0';
        return 0;
    }
    const std::size_t length = std::strlen(src);
    // One place is kept for the terminator: "abcdef" into 4 bytes copies 3 characters and gives
    // "abc".
    const std::size_t n = length < size ? length : size - 1;
    // memmove, unlike memcpy, allows src and dst to overlap.
    std::memmove(dst, src, n);
    dst[n] = '\0';
    whole = n == length;
    return n;
}

bool copy_text(char *dst, std::size_t size, const char *src) {
    bool whole = false;
    copy_bounded(dst, size, src, whole);
    return whole;
}

static bool vformat_text(char *dst, std::size_t size, const char *format, va_list args) {
    if (dst == nullptr || size == 0) {
        return false;
    }
    const int written = std::vsnprintf(dst, size, format, args);
    if (written < 0) {
        // After a failed conversion the buffer's content can't be relied on, so it is made an
        // empty string.
        dst[0] = '\0';
        return false;
    }
    // vsnprintf returns the length the full text needs without its terminator, so a result equal
    // to size was already cut.
    return static_cast<std::size_t>(written) < size;
}

bool format_text(char *dst, std::size_t size, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const bool fitted = vformat_text(dst, size, format, args);
    va_end(args);
    return fitted;
}

TextBuilder::TextBuilder(char *buffer, std::size_t size) : buffer_(buffer), size_(size) {
    if (buffer_ != nullptr && size_ > 0) {
        buffer_[0] = '\0';
    } else {
        // Starting as overflowed makes the appends return early, before they do arithmetic on a
        // null or zero-sized buffer.
        overflowed_ = true;
    }
}

TextBuilder &TextBuilder::append(const char *text) {
    if (overflowed_) {
        return *this;
    }
    bool whole = false;
    length_ += copy_bounded(buffer_ + length_, size_ - length_, text, whole);
    overflowed_ = !whole;
    return *this;
}

TextBuilder &TextBuilder::append_char(char c) {
    const char piece[2] = {c, '\0'};
    return append(piece);
}

TextBuilder &TextBuilder::appendf(const char *format, ...) {
    if (overflowed_) {
        return *this;
    }
    va_list args;
    va_start(args, format);
    overflowed_ = !vformat_text(buffer_ + length_, size_ - length_, format, args);
    va_end(args);
    // Measured in the buffer, because after a cut fewer characters are there than the format
    // produced; after a failure this adds 0.
    length_ += std::strlen(buffer_ + length_);
    return *this;
}
