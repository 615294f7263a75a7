// bearing_text.h - bearings as degrees, minutes and seconds; lengths as distance texts.
#pragma once

#include <cstddef>

// Splits a bearing in [0, 360) into its degrees ("0".."359"), minutes
// ("00".."59") and seconds ("00".."59") texts; with round_tens on (non-zero)
// the seconds are rounded to tens.  Degrees need 4 bytes, minutes and seconds 3.
void format_dms(double bearing, int round_tens, char *degrees, std::size_t degrees_size, char *minutes,
                std::size_t minutes_size, char *seconds, std::size_t seconds_size);
// D%%dMM'SS" - the host draws %%d as a degree sign.
void bearing_text(const char *degrees, const char *minutes, const char *seconds, char *out, std::size_t size);
// The bearing the three texts stand for, in decimal degrees.
double dms_degrees(const char *degrees, const char *minutes, const char *seconds);
// length / unit_factor with `decimals` places, then the suffix.  False,
// with out empty, when that text cannot be written whole (decimals the host
// does not write, or a text longer than out): a label must never show a cut
// or missing distance.
bool distance_text(double length, double unit_factor, int decimals, const char *suffix, char *out,
                   std::size_t size);
