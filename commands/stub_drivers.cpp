// Placeholder drivers until the command issues land; each is replaced by
// its own file.
#include "commands/commands.h"

void pick_label_command(const char *) {}
void select_label_command(const char *) {}
void auto_distance_command() {}
