// redraw.cpp - acedRedraw.  Nothing is drawn here, so the host only
// records which entities are highlighted (modes 3 and 4); the other modes
// and a redraw of the whole drawing succeed without effect.
#include "host/input/guard.h"
#include "host/input/state.h"

using namespace qrv;

extern "C" {

LQRV_HOST_API int acedRedraw(const ads_name entity, int mode) {
    return guarded_input([&](Session& session) {
        if (mode < 1 || mode > 4) return RTERROR;
        if (entity == nullptr) return RTNORM;
        if (!session.resolve(entity)) return RTERROR;
        InputState& state = input_state(session);
        const NameKey key = name_key(entity);
        if (mode == 3) state.highlighted.insert(key);
        if (mode == 4) state.highlighted.erase(key);
        if (mode == 3 || mode == 4) state.redraws.push_back({key, mode});
        return RTNORM;
    });
}

}  // extern "C"
