// thread_place.h - a helper thread kept off the CPU of the thread it works
// beside.
//
// The scheduler may start a new thread on the CPU of the thread that made
// it, and here the two then took turns on that CPU for tens of milliseconds
// before one was moved: a tenth of the time of labelling a small drawing.
#pragma once

namespace qrv::dxf {

// The CPU the calling thread runs on now; -1 where that is not known.
int current_cpu();

// Helper threads beside a busy one help only where it may use this many
// CPUs: with fewer, they would crowd onto the one it leaves them or take
// turns with it.
inline constexpr int kCpusForHelpers = 3;

// Lets the calling thread run on every CPU it may use but `cpu`, when it
// may use kCpusForHelpers at least; otherwise (and for -1) changes nothing.
void keep_off_cpu(int cpu);

// How many CPUs the calling thread may run on: fewer than the machine has
// when it is limited to some; at least 1.
int usable_cpus();

}  // namespace qrv::dxf
