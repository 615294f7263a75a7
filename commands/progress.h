// progress.h - the percentage that a select-and-label run shows while it works.
#pragma once

// Starts a new progress display: the next line shown begins on a line of its own.
void reset_progress();

// Shows done of total as a whole percentage, e.g. \40%, ending with a carriage
// return so that the next one overwrites it on the same line.
void show_progress(int done, int total);
