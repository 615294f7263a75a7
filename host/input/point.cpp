// point.cpp - acedInitGet, acedGetPoint and acedGetInput.
#include <cstring>
#include <string>

#include "host/input/typed_answers.h"
#include "host/input/guard.h"
#include "host/input/state.h"

using namespace qrv;

namespace {

std::string refusal(const InitGet& options, std::string_view text) {
    return std::string(options.keywords.empty() ? "Invalid point" : "Point or option keyword required") + ": " +
           std::string(text);
}

}  // namespace

extern "C" {

LQRV_HOST_API int acedInitGet(int control, const char* keywords) {
    return guarded_input([&](Session& session) {
        input_state(session).pending = parse_init_get(control, keywords);
        return RTNORM;
    });
}

// The base point only draws a rubber band on a screen; answers read the
// same with and without it ("@" is relative to the last point either way).
LQRV_HOST_API int acedGetPoint(const ads_real* /*base*/, const char* prompt, ads_point result) {
    return guarded_input([&](Session& session) {
        InputState& state = input_state(session);
        const InitGet options = take_init_get(session);
        state.last_reply.clear();
        const AngleConvention angles = current_angle_convention();
        for (;;) {
            const Answer answer = session.ask(prompt == nullptr ? "" : prompt);
            // Esc, and answers that ran out: the user cannot go on.
            if (!answer.is_text()) return RTCAN;
            const std::string_view text = trim_blanks(answer.text);
            if (text.empty()) {
                if ((options.control & kInitGetNoNull) == 0) return RTNONE;
                session.reject("A point is required here");
                continue;
            }
            if (const auto point = parse_point_answer(text, state.last_point, angles)) {
                if (result != nullptr) std::memcpy(result, point->data(), sizeof(ads_point));
                state.last_point = *point;
                return RTNORM;
            }
            if (auto reply = reply_for(options, text)) {
                state.last_reply = std::move(*reply);
                return RTKWORD;
            }
            session.reject(refusal(options, text));
        }
    });
}

LQRV_HOST_API int acedGetInput(char* text, size_t size) {
    if (text == nullptr || size == 0) return RTERROR;
    return guarded_input([&](Session& session) {
        const std::string& reply = input_state(session).last_reply;
        const std::size_t n = reply.size() < size ? reply.size() : size - 1;
        std::memcpy(text, reply.data(), n);
        text[n] = '\0';
        return RTNORM;
    });
}

}  // extern "C"
