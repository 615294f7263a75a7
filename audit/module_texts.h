// module_texts.h - what the module writes for each segment, learnt from the
// module itself: it labels copies of the segments in a scratch drawing that
// carries the same settings, and the texts it wrote there are read back.
//
// So the bearing and distance arithmetic (rounding of seconds, units,
// decimals, the host's number formatting) exists once, in the module.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "audit/segments.h"
#include "audit/settings.h"
#include "host/session.h"

namespace qrv::audit {

struct SegmentTexts {
    std::string bearing;   // e.g. 45%%d30'50"
    std::string distance;  // e.g. 100.000
};

struct ModuleTexts {
    // One per segment of the paths given, in their order, each path's
    // closing side after its own segments.
    std::vector<SegmentTexts> segments;
    // The settings as the module stored them in the scratch drawing: the
    // drawing's own, or the module's defaults when it holds none.
    StoredSettings settings;
};

class ScratchLabelling {
public:
    // The scratch drawing, with the drawing's stored settings (if any) but
    // the bearing never spread and no line table, so that the module writes
    // exactly one text, bearing and distance, per segment.
    explicit ScratchLabelling(const StoredSettings& stored);

    // A copy of the path's segments, closing side included.
    void add(const Path& path);
    std::size_t segment_count() const { return segments_; }

    // Lets the module label every copy, through select-and-label as a user
    // would run it, and reads the texts back.  The session's current drawing
    // is current again afterwards.  Throws std::runtime_error when the
    // module did not label them all.
    ModuleTexts run(Session& session);

private:
    std::unique_ptr<dxf::Drawing> scratch_;
    std::vector<dxf::GroupView> views_;  // kept from one copy to the next
    std::size_t segments_ = 0;
};

}  // namespace qrv::audit
