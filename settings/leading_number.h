// leading_number.h - numbers read from the front of a text, as the stored
// settings and the dialog tiles hold them.
#pragma once

#include <cstdint>

// Leading blanks are skipped and the longest numeric prefix is taken; a text
// without one reads as 0, and so does one whose number is not finite.
double leading_double(const char *text);
// The same for a whole number; values beyond 32 bits are clamped.
int32_t leading_int(const char *text);
