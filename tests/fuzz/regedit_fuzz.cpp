// libFuzzer target: any bytes as a REGEDIT4 file (--registry).  A fault
// must come as the reader's std::runtime_error naming the file and line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "host/registry/table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        qrv::RegistryTable table = qrv::parse_regedit({reinterpret_cast<const char*>(data), size}, "fuzz.reg");
        table.find_key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Drovane Software\\velmora");
    } catch (const std::runtime_error& error) {
        if (std::string(error.what()).rfind("fuzz.reg", 0) != 0) {
            std::fprintf(stderr, "regedit reader: a fault without its place: %s\n", error.what());
            std::abort();
        }
    }
    return 0;
}
