// The dialog functions of the host interface.  Nothing is thrown across the
// C boundary: every host fault becomes RTERROR.
#include <exception>
#include <string>

#include "host/dialog/dcl_resolver.h"
#include "host/dialog/runtime.h"
#include "host/session.h"

namespace qrv {
namespace {

// Called only inside guarded bodies, so an exception from the session lookup ends as RTERROR too.
DialogRuntime& runtime() { return Session::get().part<DialogRuntime>(); }

// Runs body and passes on its return code. A std::exception is reported to the session first;
// anything else gives RTERROR without a message.
template <class Body>
int guarded(Body body) {
    try {
        return body();
    } catch (const std::exception& e) {
        // Getting the session or printing can throw as well, and an exception leaving this handler
        // would cross the C boundary.
        try {
            Session::get().print(std::string("\n** dialog: ") + e.what());
        } catch (...) {  // no session to tell
        }
        return RTERROR;
    } catch (...) {
        return RTERROR;
    }
}

}  // namespace
}  // namespace qrv

using namespace qrv;

extern "C" {

LQRV_HOST_API int ads_load_dialog(const char* dclfile, int* dcl_id) {
    // Set before the checks, so a caller that ignores the return code after a file fails to load
    // holds -1 and not an old id.
    if (dcl_id != nullptr) *dcl_id = -1;
    if (dclfile == nullptr || dcl_id == nullptr) return RTERROR;
    return guarded([&] {
        Session& session = Session::get();
        try {
            // Loaded before an id is taken, so a file with a fault uses up no number. Each
            // successful load takes a new id, even for a path loaded before.
            auto file = std::make_shared<const DclFile>(load_dcl_file(dclfile));
            DialogRuntime& rt = session.part<DialogRuntime>();
            *dcl_id = rt.next_file_id++;
            rt.files.emplace(*dcl_id, std::move(file));
            return RTNORM;
        } catch (const DclError& e) {
            // Caught here and not in guarded so that the message speaks of the dialog file; other
            // exceptions still go to guarded.
            session.print(std::string("\n** Dialog file ") + e.what());
            return RTERROR;
        }
    });
}

LQRV_HOST_API int ads_unload_dialog(int dcl_id) {
    // erase gives the number of entries removed, so an unknown id, or one already unloaded, yields
    // RTERROR.
    return guarded([&] { return runtime().files.erase(dcl_id) ? RTNORM : RTERROR; });
}

// Creates the dialog without running it: tiles can be filled and callbacks set through the handle
// before ads_start_dialog. The handle is nulled first, so a refused call leaves no stale one
// behind.
LQRV_HOST_API int ads_new_dialog(const char* name, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg) {
    if (hdlg != nullptr) *hdlg = nullptr;
    if (name == nullptr || hdlg == nullptr) return RTERROR;
    return guarded([&] {
        Session& session = Session::get();
        // A script that has stopped opens no more dialogs, so a program that
        // reopens its dialog whenever it ends cannot go round for ever.
        if (session.failed()) return RTERROR;
        DialogRuntime& rt = session.part<DialogRuntime>();
        auto file = rt.files.find(dcl_id);
        if (file == rt.files.end()) return RTERROR;
        auto definition = file->second->dialogs.find(name);
        if (definition == file->second->dialogs.end()) {
            session.print("\n** Dialog file " + file->second->path + " has no dialog \"" + name + "\"");
            return RTERROR;
        }
        // The runtime owns the dialog and the handle is its bare address. Holding it by unique_ptr
        // keeps that address valid when the container grows.
        rt.dialogs.push_back(std::make_unique<Dialog>(name, definition->second, def_callback));
        *hdlg = rt.dialogs.back().get();
        return RTNORM;
    });
}

LQRV_HOST_API int ads_action_tile(ads_hdlg hdlg, const char* key, CLIENTFUNC callback) {
    if (key == nullptr) return RTERROR;
    return guarded([&] {
        Dialog* dialog = runtime().find(hdlg);
        if (dialog == nullptr) return RTERROR;
        TileState* tile = dialog->find(key);
        if (tile == nullptr) {
            Session::get().print("\n** Dialog " + dialog->name() + " has no tile \"" + key + "\" for an action");
            return RTERROR;
        }
        // Replaces any callback set earlier for this tile.
        tile->callback = callback;
        return RTNORM;
    });
}

// Does not return until run_dialog does. RTNORM means that the dialog ran; how it ended is in
// status, which may be null if the caller does not care.
LQRV_HOST_API int ads_start_dialog(ads_hdlg hdlg, int* status) {
    return guarded([&] {
        Session& session = Session::get();
        DialogRuntime& rt = session.part<DialogRuntime>();
        Dialog* dialog = rt.find(hdlg);
        // The running test stops a callback from starting the dialog it was called from a second
        // time.
        if (dialog == nullptr || dialog->running) return RTERROR;
        int result = run_dialog(session, *dialog);
        if (status != nullptr) *status = result;
        // Comes last, since run_dialog works on the dialog by reference.
        rt.forget(dialog);
        return RTNORM;
    });
}

LQRV_HOST_API int ads_done_dialog(ads_hdlg hdlg, int status) {
    return guarded([&] {
        Dialog* dialog = runtime().find(hdlg);
        if (dialog == nullptr) return RTERROR;
        // Only passes the status on. forget is left to ads_start_dialog, whose run_dialog can
        // still be at work when a callback calls this.
        dialog->finish(status);
        return RTNORM;
    });
}

LQRV_HOST_API int ads_term_dialog(void) {
    return guarded([&] {
        // Covers every dialog in the runtime, including those created but not started. With none
        // open this still succeeds.
        for (const auto& dialog : runtime().dialogs) dialog->finish(DLGALLDONE);
        return RTNORM;
    });
}

LQRV_HOST_API int ads_set_tile(ads_hdlg hdlg, const char* key, const char* value) {
    if (key == nullptr || value == nullptr) return RTERROR;
    return guarded([&] {
        Dialog* dialog = runtime().find(hdlg);
        TileState* tile = dialog == nullptr ? nullptr : dialog->find(key);
        if (tile == nullptr) return RTERROR;
        // Goes through the dialog and does not write to the tile directly. An empty value is
        // accepted; only null is refused.
        dialog->set_value(*tile, value);
        return RTNORM;
    });
}

LQRV_HOST_API int ads_mode_tile(ads_hdlg hdlg, const char* key, short mode) {
    if (key == nullptr) return RTERROR;
    return guarded([&] {
        Dialog* dialog = runtime().find(hdlg);
        TileState* tile = dialog == nullptr ? nullptr : dialog->find(key);
        if (tile == nullptr) return RTERROR;
        switch (mode) {
        case MODE_ENABLE: tile->enabled = true; return RTNORM;
        case MODE_DISABLE: tile->enabled = false; return RTNORM;
        case MODE_SETFOCUS:
        case MODE_SETSEL:
        // The key has been looked up by now, so these modes still fail for an unknown tile.
        case MODE_FLIP: return RTNORM;  // nothing to show without a screen
        default: return RTERROR;
        }
    });
}

// Opens the edit that ads_add_list feeds and ads_end_list closes. The runtime holds one edit at a
// time, so a second start replaces the first.
LQRV_HOST_API int ads_start_list(ads_hdlg hdlg, const char* key, short operation, short index) {
    if (key == nullptr) return RTERROR;
    return guarded([&] {
        DialogRuntime& rt = runtime();
        Dialog* dialog = rt.find(hdlg);
        TileState* tile = dialog == nullptr ? nullptr : dialog->find(key);
        if (tile == nullptr || (tile->kind != "list_box" && tile->kind != "popup_list")) return RTERROR;
        if (operation != LIST_NEW && operation != LIST_CHANGE && operation != LIST_APPEND) return RTERROR;
        // index counts from 0 and matters only for LIST_CHANGE: with three items 0 to 2 pass and 3
        // is refused, and an empty list refuses every index.
        if (operation == LIST_CHANGE && (index < 0 || static_cast<std::size_t>(index) >= tile->items.size()))
            return RTERROR;
        // Cleared only after all the checks, so a refused call leaves the old items in place.
        if (operation == LIST_NEW) tile->items.clear();
        rt.list = DialogRuntime::ListEdit{dialog, tile, operation,
                                          operation == LIST_CHANGE ? static_cast<std::size_t>(index) : 0};
        return RTNORM;
    });
}

LQRV_HOST_API int ads_add_list(const char* item) {
    if (item == nullptr) return RTERROR;
    return guarded([&] {
        auto& list = runtime().list;
        if (!list) return RTERROR;
        std::vector<std::string>& items = list->tile->items;
        // LIST_CHANGE overwrites from the start index onwards: with a, b, c and index 1, adding x
        // and then y gives a, x, y. LIST_NEW and LIST_APPEND add at the end.
        if (list->operation == LIST_CHANGE && list->next_index < items.size())
            items[list->next_index++] = item;
        else
            items.emplace_back(item);
        return RTNORM;
    });
}

LQRV_HOST_API int ads_end_list(void) {
    return guarded([&] {
        auto& list = runtime().list;
        if (!list) return RTERROR;
        // Items went into the tile as they were added, so closing commits nothing; it only makes a
        // later ads_add_list fail until the next start.
        list.reset();
        return RTNORM;
    });
}

}  // extern "C"
