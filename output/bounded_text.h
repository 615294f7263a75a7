// bounded_text.h - the module's only ways of writing into a fixed buffer.
//
// Every fixed text of the module is written through one of these, with the
// buffer's size beside it, so nothing is ever written past a buffer and every
// result ends with its NUL.
#pragma once

#include <cstddef>

// Copies src into dst (capacity `size` bytes, NUL included), cutting it to
// fit.  True when the whole of src fitted.  A null src copies as "".
bool copy_text(char *dst, std::size_t size, const char *src);

// printf-style formatting into dst, cut to fit.  True when the whole result fitted.
bool format_text(char *dst, std::size_t size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Builds a text piece by piece in a caller's buffer.  Once a piece does not
// fit, the builder stays overflowed, so the caller checks once at the end.
class TextBuilder {
public:
    TextBuilder(char *buffer, std::size_t size);
    TextBuilder &append(const char *text);
    TextBuilder &append_char(char c);
    TextBuilder &appendf(const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    bool overflowed() const { return overflowed_; }
    std::size_t length() const { return length_; }
    const char *text() const { return buffer_; }

private:
    char *buffer_;
    std::size_t size_;
    std::size_t length_ = 0;
    bool overflowed_ = false;
};

// Copies a text into a char array member, deducing its size.
template <std::size_t N>
bool copy_text(char (&dst)[N], const char *src) {
    return copy_text(dst, N, src);
}
