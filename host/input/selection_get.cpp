// selection_get.cpp - acedSSGet: the host's ordinary selection prompt, and
// the "X" mode that selects without asking.
//
// At the prompt each line adds to the selection until an empty line ends
// it: ALL, W x1,y1 x2,y2 (entirely inside the window), C x1,y1 x2,y2
// (inside or crossing it), L (the last entity), H handle ... , or a point
// (the entity there).  As in the real host, the result is RTERROR when
// nothing was selected and RTCAN after Esc; the filter list applies to
// every line.
#include <algorithm>
#include <string>
#include <vector>

#include "host/entity_extents.h"
#include "host/input/typed_answers.h"
#include "host/input/case.h"
#include "host/input/guard.h"
#include "host/input/pick.h"
#include "host/input/selection_filter.h"
#include "host/input/selection_sets.h"

namespace qrv {
namespace {

constexpr const char* kPrompt = "\nSelect objects: ";
constexpr const char* kInvalid = "*Invalid selection*  Expects a point or ALL, W, C, L, H handle";

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;
         at = line.find_first_not_of(kBlanks, at)) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

class Selecting {
public:
    Selecting(Session& session, const SelectionFilter& filter)
        : session_(session), drawing_(session.drawing()), filter_(filter), handles_(drawing_) {}

    // Reads lines until an empty one; RTNORM, or RTCAN after Esc.
    int prompt_loop() {
        for (;;) {
            const Answer answer = session_.ask(kPrompt);
            if (!answer.is_text()) return RTCAN;
            const std::string_view line = trim_blanks(answer.text);
            if (line.empty()) return RTNORM;
            std::string why;
            if (auto found = entities_of(line, why)) take(*found);
            else session_.reject(why);
        }
    }

    // Mode "X": everything the filter lets through, without a word, as the
    // real host's "X" takes the whole database.
    void take_all() {
        for_each_main_entity(drawing_, [this](dxf::RecordId id) {
            if (filter_.passes(drawing_, id)) add(id);
        });
    }

    SelectionSet& result() { return set_; }

private:
    // The entities a line names, in order; nullopt with the reason for a
    // line that is no selection.
    std::optional<std::vector<dxf::RecordId>> entities_of(std::string_view line, std::string& why) {
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) {
            why = kInvalid;
            return std::nullopt;
        }
        const std::string keyword = upper_case(words.front());
        if (keyword == "ALL" && words.size() == 1) return all_entities();
        if ((keyword == "W" || keyword == "C") && words.size() == 3) {
            const auto a = parse_point_answer(words[1], last_point(), angles_);
            const auto b = parse_point_answer(words[2], last_point(), angles_);
            if (a && b) return in_window(PlanBox::spanned({(*a)[0], (*a)[1]}, {(*b)[0], (*b)[1]}), keyword == "C");
            why = keyword + " needs two corners x1,y1 x2,y2: " + std::string(line);
            return std::nullopt;
        }
        if (keyword == "L" && words.size() == 1) {
            std::vector<dxf::RecordId> found;
            if (const auto last = last_main_entity(drawing_)) found.push_back(*last);
            return found;
        }
        if (keyword == "H" && words.size() > 1) {
            std::vector<dxf::RecordId> found;
            for (std::size_t i = 1; i < words.size(); ++i) {
                const auto id = handles_.find(words[i]);
                if (!id) {
                    why = "No entity has the handle " + words[i];
                    return std::nullopt;
                }
                found.push_back(*id);
            }
            return found;
        }
        if (const auto point = parse_point_answer(line, last_point(), angles_)) {
            std::vector<dxf::RecordId> found;
            if (const auto id = entity_at(drawing_, {(*point)[0], (*point)[1]})) found.push_back(*id);
            return found;
        }
        why = std::string(kInvalid) + ": " + std::string(line);
        return std::nullopt;
    }

    std::vector<dxf::RecordId> all_entities() const { return selectable_entities(drawing_); }

    std::vector<dxf::RecordId> in_window(const PlanBox& window, bool crossing) const {
        std::vector<dxf::RecordId> found;
        for_each_selectable_entity(drawing_, [&](dxf::RecordId id) {
            const PlanShape shape = plan_shape(drawing_, id);
            if (crossing ? meets(shape, window) : lies_inside(shape, window)) found.push_back(id);
        });
        return found;
    }

    // Adds what one line found and reports it as the real host does.
    void take(const std::vector<dxf::RecordId>& found) {
        std::size_t duplicates = 0, filtered = 0;
        for (dxf::RecordId id : found) {
            if (!filter_.passes(drawing_, id)) ++filtered;
            else if (!add(id)) ++duplicates;
        }
        std::string report = "\n" + std::to_string(found.size()) + " found";
        if (duplicates > 0) report += " (" + plural(duplicates, " duplicate", " duplicates") + ")";
        if (++lines_ > 1) report += ", " + std::to_string(set_.size()) + " total";
        if (filtered > 0) report += "\n" + plural(filtered, " was filtered out.", " were filtered out.");
        session_.print(report);
    }

    bool add(dxf::RecordId id) {
        ads_name name;
        session_.entity_name(id, name);
        return set_.add(name_key(name));
    }

    const Point3& last_point() { return input_state(session_).last_point; }

    Session& session_;
    const dxf::Drawing& drawing_;
    const SelectionFilter& filter_;
    HandleLookup handles_;
    AngleConvention angles_ = current_angle_convention();
    SelectionSet set_;
    int lines_ = 0;
};

}  // namespace
}  // namespace qrv

using namespace qrv;

extern "C" {

LQRV_HOST_API int acedSSGet(const char* mode, const void* /*pt1*/, const void* /*pt2*/, const struct resbuf* filter,
                            ads_name ss) {
    if (ss == nullptr) return RTERROR;
    return guarded_input([&](Session& session) {
        if (!session.has_drawing()) return RTERROR;
        std::string why;
        const auto conditions = SelectionFilter::from_list(filter, &why);
        if (!conditions) {
            session.print("\n** acedSSGet: " + why);
            return RTERROR;
        }
        input_state(session).pending = {};  // acedInitGet does not reach the selection prompt
        Selecting selecting(session, *conditions);
        if (mode == nullptr) {
            const int status = selecting.prompt_loop();
            if (status != RTNORM) return status;
        } else if (upper_case(mode) == "X") {
            selecting.take_all();
        } else {
            return RTERROR;
        }
        if (selecting.result().empty()) return RTERROR;
        selection_sets(session).open(std::move(selecting.result()), ss);
        return RTNORM;
    });
}

}  // extern "C"
