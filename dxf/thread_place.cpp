/*
 * Works on the calling thread's own affinity mask under Linux; elsewhere no CPU is known and
 * threads stay where they are.
 */
#include "dxf/thread_place.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#  include <sched.h>
#endif

namespace qrv::dxf {

namespace {

// The library may answer 0 for unknown, which becomes 1.
int machine_cpus() { return int(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace

#if defined(__linux__)

int current_cpu() { return sched_getcpu(); }

void keep_off_cpu(int cpu) {
    cpu_set_t allowed;
    if (cpu < 0 || cpu >= CPU_SETSIZE || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    // The count includes `cpu`, so at least two CPUs remain: of 0-3 without 2, the thread keeps 0,
    // 1 and 3.
    if (!CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < kCpusForHelpers) return;
    CPU_CLR(cpu, &allowed);
    // Only a hint: a thread that keeps its place still does its work.
    (void)sched_setaffinity(0, sizeof allowed, &allowed);
}

int usable_cpus() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
    return machine_cpus();
}

#else

int current_cpu() { return -1; }
void keep_off_cpu(int) {}
int usable_cpus() { return machine_cpus(); }

#endif

}  // namespace qrv::dxf
