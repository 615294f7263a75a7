// input_entsel.cpp - acedEntSel: one entity, picked by a point or named by
// its handle.
//
// Statuses as the real host gives them: RTNORM with the entity and the
// point; RTERROR when the point finds nothing and after Enter (the real
// host tells these apart only through ERRNO); RTCAN after Esc; RTKWORD
// for a reply that acedInitGet allowed.
#include <cstring>
#include <string>

#include "host/input_answers.h"
#include "host/input_guard.h"
#include "host/input_pick.h"
#include "host/input_state.h"

using namespace qrv;

namespace {

constexpr const char* kDefaultPrompt = "\nSelect object: ";

// The handle of an "H handle" answer; nullopt for another answer.
std::optional<std::string_view> handle_of_answer(std::string_view text) {
    if (text.size() < 2 || (text[0] != 'H' && text[0] != 'h') || !is_blank(text[1]))
        return std::nullopt;
    return trim_blanks(text.substr(2));
}

// A point on the entity, given as the pick point of an entity named by handle.
Point3 point_on(const Drawing& drawing, RecordId id) {
    const auto on_entity = first_point(plan_shape(drawing, id));
    return on_entity ? Point3{on_entity->x, on_entity->y, 0} : Point3{0, 0, 0};
}

}  // namespace

extern "C" {

LQRV_HOST_API int acedEntSel(const char* prompt, ads_name entity, ads_point picked) {
    return guarded_input([&](Session& session) {
        if (!session.has_drawing()) return RTERROR;
        InputState& state = input_state(session);
        const InitGet options = take_init_get(session);
        state.last_reply.clear();
        const AngleConvention angles = current_angle_convention();
        const Drawing& drawing = session.drawing();
        for (;;) {
            const Answer answer = session.ask(prompt == nullptr ? kDefaultPrompt : prompt);
            if (!answer.is_text()) return RTCAN;
            const std::string_view text = trim_blanks(answer.text);
            if (text.empty()) return RTERROR;
            Point3 point{0, 0, 0};
            std::optional<RecordId> found;
            if (const auto handle = handle_of_answer(text)) {
                found = HandleLookup(drawing).find(*handle);
                if (!found) {
                    session.reject("No entity has the handle " + std::string(*handle));
                    continue;
                }
                point = point_on(drawing, *found);
            } else if (const auto at = parse_point_answer(text, state.last_point, angles)) {
                point = *at;
                found = entity_at(drawing, {point[0], point[1]});
                if (!found) return RTERROR;
            } else if (auto reply = reply_for(options, text)) {
                state.last_reply = std::move(*reply);
                return RTKWORD;
            } else {
                session.reject("Expects a point or H handle: " + std::string(text));
                continue;
            }
            if (entity != nullptr) session.entity_name(*found, entity);
            if (picked != nullptr) std::memcpy(picked, point.data(), sizeof(ads_point));
            return RTNORM;
        }
    });
}

}  // extern "C"
