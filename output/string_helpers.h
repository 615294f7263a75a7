// string_helpers.h - small operations on NUL-terminated texts.
//
// Each writes its result into the caller's buffer of `size` bytes, cut to
// fit and always NUL-terminated.  Positions count from 0, fields from 1.
#pragma once

#include <cstddef>

// out := piece, count - 1 times (empty for a count of 1 or less).
void str_repeat(char *out, std::size_t size, const char *piece, int count);
// out := field n of text cut at every separator character; any n outside
// 1..fields gives the last field.  A separator of other than one character
// never matches.
void str_field(const char *text, char *out, std::size_t size, int n, const char *separator);
// Position of the first occurrence of pattern in text, or -1 (also for an empty pattern).
int str_find(const char *text, const char *pattern);
// out := text from position start on; out may be text.
void str_tail(const char *text, char *out, std::size_t size, int start);
// out := the first count characters of text.
void str_head(const char *text, char *out, std::size_t size, int count);
// out := the characters at positions from .. to - 1.
void str_range(const char *text, char *out, std::size_t size, int from, int to);
// True when the texts are equal ignoring the case of ASCII letters (keywords,
// unit names, arrangement codes).
bool str_equal_nocase(const char *a, const char *b);
// The number a text starts with, as atof reads it.  The decimal texts that
// acdbRToS writes (read back several times per segment) are read without
// the C library's general reader, which costs ten times as much; the
// result is the same, as both round correctly.
double text_number(const char *text);
// The whole number a text starts with, as atoi reads it; the plain digits
// the module writes are read without the library call.
int text_integer(const char *text);
