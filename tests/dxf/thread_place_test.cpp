// A helper thread keeps off the CPU of the thread it works beside, when it
// has two others to run on, and is left as it was when it has not.
#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "dxf/thread_place.h"

namespace {

cpu_set_t allowed_now() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    return set;
}

// Runs the check on a thread of its own, limited first to `cpus` of those
// this process may use (all of them for 0).
template <class Check>
void on_thread_with(int cpus, Check check) {
    std::thread([&] {
        cpu_set_t all = allowed_now();
        if (cpus > 0) {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu) {
                if (CPU_ISSET(cpu, &all)) {
                    CPU_SET(cpu, &some);
                    ++taken;
                }
            }
            ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        }
        check();
    }).join();
}

TEST(ThreadPlace, KeepsOffTheCpuGivenWhenOthersAreAllowed) {
    const cpu_set_t process = allowed_now();
    if (CPU_COUNT(&process) < 3) GTEST_SKIP() << "fewer than three CPUs";
    on_thread_with(3, [] {
        cpu_set_t before = allowed_now();
        const int cpu = qrv::dxf::current_cpu();
        ASSERT_TRUE(CPU_ISSET(cpu, &before));
        qrv::dxf::keep_off_cpu(cpu);
        cpu_set_t after = allowed_now();
        EXPECT_FALSE(CPU_ISSET(cpu, &after));
        EXPECT_EQ(CPU_COUNT(&after), 2);
        EXPECT_NE(qrv::dxf::current_cpu(), cpu);
    });
}

TEST(ThreadPlace, ChangesNothingWithoutTwoOtherCpusOrAKnownOne) {
    for (int cpus : {1, 2}) {
        on_thread_with(cpus, [] {
            cpu_set_t before = allowed_now();
            qrv::dxf::keep_off_cpu(qrv::dxf::current_cpu());
            cpu_set_t after = allowed_now();
            EXPECT_TRUE(CPU_EQUAL(&before, &after));
        });
    }
    on_thread_with(0, [] {
        cpu_set_t before = allowed_now();
        for (int cpu : {-1, CPU_SETSIZE}) qrv::dxf::keep_off_cpu(cpu);
        cpu_set_t after = allowed_now();
        EXPECT_TRUE(CPU_EQUAL(&before, &after));
    });
}

TEST(ThreadPlace, CountsTheCpusTheThreadMayUse) {
    const cpu_set_t process = allowed_now();
    const int all = CPU_COUNT(&process);
    on_thread_with(0, [all] { EXPECT_EQ(qrv::dxf::usable_cpus(), all); });
    for (int cpus : {1, 2}) {
        if (cpus > all) continue;
        on_thread_with(cpus, [cpus] { EXPECT_EQ(qrv::dxf::usable_cpus(), cpus); });
    }
}

}  // namespace
