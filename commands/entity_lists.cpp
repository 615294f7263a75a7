/*
 * Walks result-buffer lists item by item; the results point into the caller's list, so they are
 * valid only until that list is released.
 */
#include "commands/entity_lists.h"

const struct resbuf *find_group(const struct resbuf *from, int code) {
    for (const struct resbuf *item = from; item != nullptr; item = item->rbnext) {
        if (item->restype == code) {
            return item;
        }
    }
    return nullptr;
}

struct resbuf *find_group(struct resbuf *from, int code) {
    for (struct resbuf *item = from; item != nullptr; item = item->rbnext) {
        if (item->restype == code) {
            return item;
        }
    }
    return nullptr;
}

const char *group_text(const struct resbuf *list, int code) {
    // Only codes 0 to 9 are read as strings; in other items resval may hold a number or a point.
    if (code < 0 || code > 9) {
        return "";
    }
    const struct resbuf *item = find_group(list, code);
    if (item == nullptr || item->resval.rstring == nullptr) {
        return "";
    }
    return item->resval.rstring;
}
