// to_binary IN.dxf OUT.dxf: writes an ASCII DXF file again as binary DXF,
// tag for tag, for the binary rows of bench/run.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "dxf/tag_reader.h"
#include "dxf/writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: to_binary IN.dxf OUT.dxf\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::perror(argv[1]);
        return 1;
    }
    try {
        qrv::dxf::TagReader reader(text, argv[1]);
        if (reader.encoding() != qrv::dxf::Encoding::Ascii) {
            std::fprintf(stderr, "%s: not an ASCII DXF file\n", argv[1]);
            return 1;
        }
        // From R13 on, binary files carry two-byte group codes.
        const qrv::dxf::TagStyle style{qrv::dxf::Encoding::Binary16, false, false};
        std::string out(qrv::dxf::kBinarySentinel);
        qrv::dxf::RawTag tag;
        while (reader.next(tag)) qrv::dxf::encode_group(style, tag.code, tag.value, out);
        std::ofstream file(argv[2], std::ios::binary);
        file.write(out.data(), std::streamsize(out.size()));
        if (!file.flush()) {
            std::perror(argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
