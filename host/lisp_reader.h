// lisp_reader.h - reading an AutoLISP call typed at the command prompt:
// (name arg ...) with texts, integers, reals, nil and T as arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/entity_lists.h"

namespace qrv {

struct LispValue {
    enum class Kind { Text, Integer, Real, Nil, True };
    Kind kind = Kind::Nil;
    std::string text;
    long integer = 0;
    double real = 0.0;

    bool operator==(const LispValue&) const = default;
};

struct LispCall {
    std::string name;  // as typed
    std::vector<LispValue> args;
};

// The call, or what is wrong with the line; a line is never guessed at.
struct LispRead {
    std::optional<LispCall> call;
    std::string error;
};
LispRead read_lisp_call(std::string_view line);

// The arguments as AutoLISP hands them to a function: texts RTSTR, integers
// RTSHORT (RTLONG beyond 16 bits), reals RTREAL, nil RTNIL, T RTT.  Null for
// no arguments.
ResbufList lisp_arguments(const std::vector<LispValue>& args);

}  // namespace qrv
