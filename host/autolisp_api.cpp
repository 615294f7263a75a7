// autolisp_api.cpp - the AutoLISP functions a module defines: acedDefun,
// acedUndef, acedGetFunCode, acedGetArgs, acedRetVoid, and their calls.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "host/session.h"

namespace qrv {

namespace {

// One call in progress: what the module may ask about it.
struct Invocation {
    int code;
    const resbuf* args;
    bool returned_void = false;
};

struct LispFunctions {
    // Per drawing serial: function name (lower case) -> code.  Each drawing
    // has its own definitions, as each document has its own AutoLISP.
    std::map<intptr_t, std::map<std::string, int>> defined;
    std::vector<Invocation> calls;
    int definitions_left = -1;
};

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

LispFunctions* functions_of_newest() {
    Session* session = Session::newest();
    return session == nullptr ? nullptr : &session->part<LispFunctions>();
}

}  // namespace

bool Session::call_function(std::string_view name, const resbuf* args) {
    auto& functions = part<LispFunctions>();
    const auto& table = functions.defined[current_serial()];
    const auto found = table.find(lower(name));
    if (!has_drawing() || found == table.end()) {
        print("\n; error: no function definition: " + upper(name));
        return false;
    }
    functions.calls.push_back({found->second, args});
    send_module_message(AcRx::kInvkSubrMsg);
    const bool returned_void = part<LispFunctions>().calls.back().returned_void;
    part<LispFunctions>().calls.pop_back();
    // A function that sets no value gives nil, which the command line shows.
    if (!returned_void) print("\nnil");
    return true;
}

void Session::refuse_definitions_after(int count) { part<LispFunctions>().definitions_left = count; }

}  // namespace qrv

extern "C" {

LQRV_HOST_API int acedDefun(const char* name, int code) {
    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr || !session->has_drawing() || name == nullptr || *name == '\0' || code < 0) return 0;
    auto& functions = session->part<qrv::LispFunctions>();
    if (functions.definitions_left == 0) return 0;
    if (functions.definitions_left > 0) --functions.definitions_left;
    functions.defined[session->current_serial()][qrv::lower(name)] = code;
    return RTNORM;
}

LQRV_HOST_API int acedUndef(const char* name, int code) {
    qrv::Session* session = qrv::Session::newest();
    if (session == nullptr || name == nullptr) return RTERROR;
    auto& table = session->part<qrv::LispFunctions>().defined[session->current_serial()];
    const auto found = table.find(qrv::lower(name));
    if (found == table.end() || found->second != code) return RTERROR;
    table.erase(found);
    return RTNORM;
}

LQRV_HOST_API int acedGetFunCode(void) {
    qrv::LispFunctions* functions = qrv::functions_of_newest();
    if (functions == nullptr || functions->calls.empty()) return RTERROR;
    return functions->calls.back().code;
}

LQRV_HOST_API struct resbuf* acedGetArgs(void) {
    qrv::LispFunctions* functions = qrv::functions_of_newest();
    if (functions == nullptr || functions->calls.empty()) return nullptr;
    // The list stays the host's; the module reads it and never frees it.
    return const_cast<resbuf*>(functions->calls.back().args);
}

LQRV_HOST_API int acedRetVoid(void) {
    qrv::LispFunctions* functions = qrv::functions_of_newest();
    if (functions == nullptr || functions->calls.empty()) return RTERROR;
    functions->calls.back().returned_void = true;
    return RTNORM;
}

}  // extern "C"
