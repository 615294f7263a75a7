// guard.h - the frame of every input function of the host interface:
// it finds the live session and keeps host faults from crossing the C
// boundary into the module.
#pragma once

#include <exception>
#include <string>

#include "host/session.h"
#include "shell/host.h"

namespace qrv {

// body(session) gives the status; without a session, or when the body
// throws, the status is RTERROR (with the fault on the command line).
template <class Body>
int guarded_input(Body body) noexcept {
    Session* session = Session::newest();
    if (session == nullptr) return RTERROR;
    try {
        return body(*session);
    } catch (const std::exception& fault) {
        try {
            session->print(std::string("\n** input: ") + fault.what());
        } catch (...) {
        }
        return RTERROR;
    } catch (...) {
        return RTERROR;
    }
}

}  // namespace qrv
