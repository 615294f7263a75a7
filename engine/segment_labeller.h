// segment_labeller.h - labels one straight segment with its bearing and distance.
#pragma once

#include <cstddef>

#include "shell/host.h"

// Room of a one-line label and of a spread bearing.
constexpr std::size_t LABEL_TEXT_SIZE = 512;

// Labels the segment p1 -> p2 (direction of travel) as active_params says.
// The caller's points are not changed.  A segment whose distance cannot be
// written is not labelled at all, with a message.
void label_segment(const ads_point p1, const ads_point p2);
// Makes the texts of one segment: a is its flattened first point, b the end
// point recomputed along the bearing that the label shows.
void place_labels(const ads_point a, const ads_point b, double len, const char *bearing, const char *distance,
                  const char *degrees, const char *minutes, const char *seconds);
// The bearing with blanks after its symbols so that it stretches along a
// segment of length len; mode "B" (bearing alone) or "BD" (bearing and
// distance on one line).  out holds LABEL_TEXT_SIZE bytes.
void spread_bearing(double len, const char *distance, const char *mode, const char *degrees, const char *minutes,
                    const char *seconds, char *out);
