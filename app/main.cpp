#include <cstdio>
int main() { std::puts("qrv: not built yet"); return 1; }
