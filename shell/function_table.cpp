#include "shell/function_table.h"

#include "commands/commands.h"
#include "shell/host.h"

namespace {

// The label type is the first argument, a text; anything else is ignored
// without a word, as a menu macro with a wrong argument should be.
const char *label_type_argument() {
    const struct resbuf *args = acedGetArgs();
    if (args == nullptr || args->restype != RTSTR || args->resval.rstring == nullptr) {
        return nullptr;
    }
    return args->resval.rstring;
}

int pick_handler() {
    if (const char *type = label_type_argument()) {
        pick_label_command(type);
    }
    return RTNORM;
}

int select_handler() {
    if (const char *type = label_type_argument()) {
        select_label_command(type);
    }
    return RTNORM;
}

int autodist_handler() {
    acutPrintf("\nAuto dist ver cpp 1.0");
    auto_distance_command();
    return RTNORM;
}

struct FunctionRow {
    const char *name;
    int (*handler)();
};

// The row index is the function code given to acedDefun.
constexpr FunctionRow function_table[] = {
    {"c_pickqrv", pick_handler},
    {"c_selqrv", select_handler},
    {"c_autodist", autodist_handler},
};
constexpr int function_count = static_cast<int>(sizeof function_table / sizeof function_table[0]);

}  // namespace

int register_functions() {
    for (int code = 0; code < function_count; ++code) {
        if (acedDefun(function_table[code].name, code) == 0) {
            return RTERROR;
        }
    }
    return RTNORM;
}

int unregister_functions() {
    for (int code = 0; code < function_count; ++code) {
        acedUndef(function_table[code].name, code);
    }
    return RTNORM;
}

int dispatch_function() {
    acedRetVoid();
    const int code = acedGetFunCode();
    if (code < 0 || code >= function_count) {
        return RTERROR;
    }
    return function_table[code].handler();
}
