// fix.h - mending what an audit found: the labels of the entities with
// errors or duplicates taken out and the entities labelled again by the
// module, orphans and stale line-table rows taken out.
#pragma once

#include "audit/findings.h"
#include "host/session.h"

namespace qrv::audit {

// Applies the report's fix plan to the session's current drawing (the one
// audited); the module labels through select-and-label, with the drawing's
// stored settings, exactly the entities to label again.  Throws
// std::runtime_error when the module did not run to its end.
void fix_drawing(Session& session, const Report& report);

}  // namespace qrv::audit
