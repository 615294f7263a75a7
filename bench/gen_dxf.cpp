// gen_dxf N OUT: writes the benchmark drawing of N LINE entities.
#include <cstdio>
#include <cstdlib>

#include "gen_dxf_lines.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_dxf N OUT.dxf\n");
        return 2;
    }
    if (!qrv::bench::write_line_drawing(argv[2], std::atol(argv[1]))) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
