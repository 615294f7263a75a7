// check.h - checking a labelled drawing: every label against what the module
// would write for its segment now.
#pragma once

#include <string>
#include <vector>

#include "audit/findings.h"
#include "audit/segments.h"
#include "audit/settings.h"
#include "host/session.h"

namespace qrv::audit {

// Audits the session's current drawing.  The session's module labels a
// scratch copy of the segments to learn their texts (module_texts.h); the
// drawing itself is not changed.  Throws std::runtime_error when the module
// cannot be run.
Report audit_drawing(Session& session);

// A side of a lot as its label states it, found the way the audit finds
// labels: beside the side (or beside a side lying on it), or in the line
// table row of the number beside it.
struct SideLabel {
    std::string bearing;   // as written, %%d and all; empty when no label states it
    std::string distance;  // empty when no label states it
    bool stale = false;    // a label of it says other than the module would write now
};

// A closed polyline: its vertices (the last one not repeating the first)
// and one side per vertex, side k from vertex k to the next, the closing
// side last.
struct Lot {
    std::string entity;
    std::vector<Vertex> vertices;
    std::vector<SideLabel> sides;
};

struct LotReading {
    StoredSettings settings;  // as the module reads them (see ModuleTexts)
    std::vector<Lot> lots;    // in drawing order
};

// The closed polylines of the session's current drawing with what their
// labels say; the module labels a scratch copy of their sides only (to tell
// stale labels).  Throws std::runtime_error as audit_drawing does.
LotReading read_lots(Session& session);

}  // namespace qrv::audit
