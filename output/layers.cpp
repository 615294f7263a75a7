/*
 * Keeps short texts as xdata on layer records and brings layers into a usable state. Records are
 * found by name with acdbTblObjName, read as resbuf lists and written back with acdbEntMod, while
 * creating, thawing, unlocking and turning on go through the Layer command. open_layer_store ties
 * these together: it registers the application, makes the layer if needed, adds the default text
 * where the application has none, and reads the text back. A string found in a list belongs to
 * that list, so it is copied out before the list is released.
 */
#include "output/layers.h"

#include <cstdlib>
#include <cstring>

#include "output/bounded_text.h"

namespace {

constexpr const char *LAYER_NAME_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ$-1234567890_";

// Layer flag bits (group 70).
constexpr int LAYER_FROZEN = 1;
constexpr int LAYER_LOCKED = 4;

// A copy of text that acutRelRb can free with the list it goes into.
char *list_string(const char *text) {
    const std::size_t size = std::strlen(text) + 1;
    char *copy = static_cast<char *>(std::malloc(size));
    if (copy != nullptr) {
        std::memcpy(copy, text, size);
    }
    return copy;
}

// -3, 1001 app, 1000 text: one application's xdata holding one string.
struct resbuf *xdata_chain(const char *app, const char *text) {
    struct resbuf *start = acutNewRb(-3);
    if (start == nullptr) {
        return nullptr;
    }
    struct resbuf *app_item = acutNewRb(1001);
    // Linked before the null test, so that one acutRelRb(start) frees whatever part of the chain
    // exists when a later step fails.
    start->rbnext = app_item;
    if (app_item == nullptr) {
        acutRelRb(start);
        return nullptr;
    }
    app_item->resval.rstring = list_string(app);
    struct resbuf *text_item = acutNewRb(1000);
    app_item->rbnext = text_item;
    if (text_item == nullptr || app_item->resval.rstring == nullptr) {
        acutRelRb(start);
        return nullptr;
    }
    text_item->resval.rstring = list_string(text);
    if (text_item->resval.rstring == nullptr) {
        acutRelRb(start);
        return nullptr;
    }
    return start;
}

struct resbuf *app_list(const char *app) {
    struct resbuf *apps = acutBuildList(RTSTR, app, 0);
    if (apps == nullptr) {
        acedAlert("\nError applist");
    }
    return apps;
}

// The first string of the record's xdata, or null.
const char *first_xdata_string(const struct resbuf *record) {
    // Code 1000 marks an xdata string, so the walk can start at the head of the whole record and
    // pass over its ordinary groups. The pointer returned lies inside the list and dies with it.
    for (const struct resbuf *rb = record; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == 1000) {
            return rb->resval.rstring;
        }
    }
    return nullptr;
}

void layer_command(const char *option, const char *name) {
    acedCommand(RTSTR, "Layer", RTSTR, option, RTSTR, name, RTSTR, "", 0);
}

}  // namespace

void make_layer(const char *name) {
    acedCommand(RTSTR, "layer", RTSTR, "n", RTSTR, name, RTSTR, "", 0);
}

void make_layer_usable(const char *name) {
    ads_name layer;
    if (acdbTblObjName("LAYER", name, layer) != RTNORM) {
        return;
    }
    struct resbuf *record = acdbEntGet(layer);
    // The list is a snapshot taken before the commands run, so thawing does not alter the flags
    // still to be tested. Flags of 5 (1 + 4) lead to both thaw and unlock.
    for (struct resbuf *rb = record; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == 70) {
            // Flag bits are tested one by one: a layer that is frozen and
            // locked at once (or carries any other flag) is still thawed
            // and unlocked.
            if ((rb->resval.rint & LAYER_FROZEN) != 0) {
                layer_command("thaw", name);
            }
            if ((rb->resval.rint & LAYER_LOCKED) != 0) {
                layer_command("unlock", name);
            }
        } else if (rb->restype == 62 && rb->resval.rint < 0) {
            // A negative colour number (group 62) means the layer is off: -7 is colour 7 turned
            // off.
            layer_command("on", name);
        }
    }
    acutRelRb(record);
}

bool is_layer_name(const char *name, int wildcard) {
    const std::size_t length = std::strlen(name);
    // strspn counts the leading characters found in the alphabet. For "A B" it gives 1 against a
    // length of 3, so the blank fails the name.
    const bool valid_chars = std::strspn(name, LAYER_NAME_ALPHABET) == length;
    return valid_chars || (wildcard == 1 && length > 0 && name[length - 1] == '*');
}

int validate_layer_name(const char *name, int wildcard) {
    if (!is_layer_name(name, wildcard)) {
        acedAlert("Invalid characters in layer name.(R14)\nThe following characters are valid in layer "
                  "names:\nA-Z\n0-9\n$-");
        return 0;
    }
    return 1;
}

int add_layer_xdata(const char *layer, const char *app, const char *text) {
    struct resbuf *xdata = xdata_chain(app, text);
    ads_name record_name;
    if (acdbTblObjName("LAYER", layer, record_name) != RTNORM) {
        acutRelRb(xdata);
        return RTERROR;
    }
    struct resbuf *record = acdbEntGet(record_name);
    int status = RTERROR;
    if (record != nullptr && xdata != nullptr) {
        struct resbuf *last = record;
        while (last->rbnext != nullptr) {
            last = last->rbnext;
        }
        last->rbnext = xdata;
        // The record's list now owns the chain; clearing the pointer keeps the release below from
        // freeing it twice.
        xdata = nullptr;
        status = acdbEntMod(record);
    }
    acutRelRb(record);
    acutRelRb(xdata);
    if (status != RTNORM) {
        acutPrintf("\nFailed adding xdata.");
        return RTERROR;
    }
    return RTNORM;
}

int has_app_xdata(const ads_name record, const char *app) {
    struct resbuf *apps = acutBuildList(RTSTR, app, 0);
    struct resbuf *groups = acdbEntGetX(record, apps);
    int found = 0;
    for (struct resbuf *rb = groups; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype == -3) {
            found = 1;
            break;
        }
    }
    acutRelRb(groups);
    acutRelRb(apps);
    return found;
}

int read_layer_xdata_text(const char *app, const char *layer, char *out, std::size_t size) {
    ads_name record_name;
    if (acdbTblObjName("LAYER", layer, record_name) != RTNORM) {
        return -1;
    }
    if (has_app_xdata(record_name, app) == 0) {
        return -1;
    }
    struct resbuf *apps = app_list(app);
    struct resbuf *record = acdbEntGetX(record_name, apps);
    const char *text = first_xdata_string(record);
    int result = -1;
    if (text != nullptr) {
        copy_text(out, size, text);
        result = 1;
    }
    acutRelRb(record);
    acutRelRb(apps);
    return result;
}

int open_layer_store(LayerStore store, char *out, std::size_t size) {
    if (acdbRegApp(store.app) == RTERROR) {
        acutPrintf("\n%s already registered", store.app);
    }
    ads_name record_name;
    if (acdbTblObjName("LAYER", store.layer, record_name) != RTNORM) {
        make_layer(store.layer);
        add_layer_xdata(store.layer, store.app, store.default_text);
    }
    // The second lookup checks that the Layer command really made the layer, and fills record_name
    // for one that was missing a moment ago.
    if (acdbTblObjName("LAYER", store.layer, record_name) != RTNORM) {
        return RTERROR;
    }
    struct resbuf *apps = app_list(store.app);
    struct resbuf *record = acdbEntGetX(record_name, apps);
    if (has_app_xdata(record_name, store.app) == 0) {
        add_layer_xdata(store.layer, store.app, store.default_text);
        acutRelRb(record);
        // The first list was read before the text was added and cannot contain it, so it is
        // released and the record read again.
        record = acdbEntGetX(record_name, apps);
    }
    make_layer_usable(store.layer);
    const char *text = first_xdata_string(record);
    // With no string in the xdata, out stays as it was and the call still returns RTNORM.
    if (text != nullptr) {
        copy_text(out, size, text);
    }
    acutRelRb(record);
    acutRelRb(apps);
    return RTNORM;
}
