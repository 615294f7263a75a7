// libFuzzer target: any bytes as an AutoLISP call typed at the command
// prompt, read and turned into the argument list a function receives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/lisp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qrv::LispRead read = qrv::read_lisp_call({reinterpret_cast<const char*>(data), size});
    if (read.call.has_value() == !read.error.empty()) {
        std::fprintf(stderr, "lisp reader: a call %s an error\n", read.call ? "with" : "without");
        std::abort();
    }
    if (read.call) qrv::ResbufList args = qrv::lisp_arguments(read.call->args);
    return 0;
}
