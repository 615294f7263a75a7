// entity_lists.h - lookups in the host's entity lists (result-buffer lists
// whose item types are DXF group codes).
#pragma once

#include "shell/host.h"

// The first item, from `from` on, whose group code is `code`; `from` itself
// when it has the code.  Null when there is none (or `from` is null).
struct resbuf *find_group(struct resbuf *from, int code);
const struct resbuf *find_group(const struct resbuf *from, int code);

// The text of the first item whose group code lies in 0 .. 9 and equals
// `code` (group 0 is the entity type); "" when the list has none.
const char *group_text(const struct resbuf *list, int code);
