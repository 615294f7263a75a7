// state.h - what the host remembers between the user's inputs: the
// options of the next input call, the last point, the last reply and which
// entities are highlighted.  One per session (Session::part<InputState>()).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/session.h"
#include "shell/host.h"

namespace qrv {

// acedInitGet control bit 1: Enter is not an answer.
constexpr int kInitGetNoNull = 1;

// What acedInitGet sets up: like the real host, it holds for the next input
// call only, and that call clears it.
struct InitGet {
    int control = 0;
    std::vector<std::string> keywords;
};

// The two words of an entity name, as a key.
using NameKey = std::pair<intptr_t, intptr_t>;
struct NameKeyHash {
    std::size_t operator()(const NameKey& key) const {
        return std::hash<intptr_t>()(key.first) * 31u ^ std::hash<intptr_t>()(key.second);
    }
};
inline NameKey name_key(const ads_name name) { return {name[0], name[1]}; }

struct RedrawEvent {
    NameKey entity;
    int mode;  // 3 highlighted, 4 highlight removed
};

struct InputState {
    InitGet pending;
    // LASTPOINT: "@" answers are relative to it.  The real host starts at
    // the origin, too.
    std::array<double, 3> last_point{0, 0, 0};
    // What acedGetInput gives: the reply typed at the last input call.
    std::string last_reply;
    std::unordered_set<NameKey, NameKeyHash> highlighted;
    // Every highlight and unhighlight, in order, so that a test can tell
    // that a command highlighted its pick and took the highlight off again.
    std::vector<RedrawEvent> redraws;
};

inline InputState& input_state(Session& session) { return session.part<InputState>(); }

// The acedInitGet options for this call, which are then cleared.
inline InitGet take_init_get(Session& session) {
    InitGet options = std::move(input_state(session).pending);
    input_state(session).pending = {};
    return options;
}

inline bool is_highlighted(Session& session, const ads_name entity) {
    return input_state(session).highlighted.count(name_key(entity)) != 0;
}

}  // namespace qrv
