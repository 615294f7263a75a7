// audit.h - checking a labelled drawing: every label against what the module
// would write for its segment now.
#pragma once

#include "audit/findings.h"
#include "host/session.h"

namespace qrv::audit {

// Audits the session's current drawing.  The session's module labels a
// scratch copy of the segments to learn their texts (module_texts.h); the
// drawing itself is not changed.  Throws std::runtime_error when the module
// cannot be run.
Report audit_drawing(Session& session);

}  // namespace qrv::audit
