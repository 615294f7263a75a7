// libFuzzer target: any bytes, read as a DXF file (see dxf_reader_oracle.h).
#include <cstdio>
#include <cstdlib>

#include "tests/dxf/dxf_reader_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why = qrv::test::check_reader({reinterpret_cast<const char*>(data), size});
    if (!why.empty()) {
        std::fprintf(stderr, "dxf reader: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
