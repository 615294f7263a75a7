// gen_dxf_lines.h - the benchmark workload: an AC1015 drawing of N LINE
// entities, spelt the way common CAD programs write them.
#pragma once

#include <cstdio>
#include <string>

namespace qrv::bench {

// Writes the drawing front to back in one pass: a fixed header, tables and empty blocks, then the
// LINE entities on a grid, then the closing sections. Handles tie the parts together: entities
// count up from 0x100 in upper-case hex without a prefix, and the header already names the first
// free one, so the number of lines must be known before anything is written.
inline std::string hex(unsigned long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", v);
    return buf;
}

// Writes the drawing to `out`; false when the file cannot be written.
inline bool write_line_drawing(const std::string& path, long lines) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The handles in the fixed text (1, 2, 3, C, 10, 11, 1F) all lie below 0x100, so no entity can
    // repeat one.
    const unsigned long long first = 0x100;
    // $HANDSEED gets the handle after the last line: 1000 lines use 100 to 4E7, and the seed is
    // 4E8.
    std::fprintf(f,
                 "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
                 "  9\n$INSBASE\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  9\n$CLAYER\n  8\n0\n  9\n$TEXTSTYLE\n  7\nStandard\n"
                 "  9\n$LUPREC\n 70\n     4\n  9\n$HANDSEED\n  5\n%s\n  0\nENDSEC\n"
                 "  0\nSECTION\n  2\nCLASSES\n  0\nENDSEC\n"
                 "  0\nSECTION\n  2\nTABLES\n"
                 "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n     1\n"
                 "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n"
                 " 70\n     0\n 62\n     7\n  6\nContinuous\n  0\nENDTAB\n"
                 "  0\nTABLE\n  2\nSTYLE\n  5\n3\n330\n0\n100\nAcDbSymbolTable\n 70\n     1\n"
                 "  0\nSTYLE\n  5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n"
                 "  2\nStandard\n 70\n     0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n     0\n 42\n2.5\n  3\ntxt\n"
                 "  4\n\n  0\nENDTAB\n"
                 "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n100\nAcDbSymbolTable\n 70\n     1\n"
                 "  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                 "  2\n*Model_Space\n  0\nENDTAB\n  0\nENDSEC\n"
                 "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n"
                 "  0\nSECTION\n  2\nENTITIES\n",
                 hex(first + (unsigned long long)lines).c_str());
    for (long i = 0; i < lines; ++i) {
        // A row holds 1000 lines: i = 2345 starts at x = 345 * 12.5 = 4312.5, y = 2 * 7.25 = 14.5.
        // Each line spans 10.125 by 3.5, less than its cell, so no two meet.
        double x = (i % 1000) * 12.5, y = (i / 1000) * 7.25;
        std::fprintf(f,
                     "  0\nLINE\n  5\n%s\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
                     " 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 11\n%.6f\n 21\n%.6f\n 31\n0.0\n",
                     hex(first + (unsigned long long)i).c_str(), x, y, x + 10.125, y + 3.5);
    }
    std::fprintf(f, "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n"
                    "  0\nENDSEC\n  0\nEOF\n");
    return std::fclose(f) == 0;
}

}  // namespace qrv::bench
