// line_table_state.h - carrying the line table on from one labelling run to the next.
#pragma once

// With the line table on, stores where the engine would put the next table
// entry and its number in the settings, and the settings in the drawing, so
// that the next run (also after the drawing was saved and opened again)
// continues the table.  With the table off nothing is stored.
void store_line_table_state();
