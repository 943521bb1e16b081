#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace qv::test {
namespace {

#if defined(__linux__)
// A game started on fewer cores than the machine has (taskset, a container)
// must size its build pool by those, leaving one to the frame.
TEST(NavMeshBuilder, DefaultWorkersAreTheCoresTheProcessMayUseLessOne) {
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i) {
        if (CPU_ISSET(i, &saved)) cpus.push_back(i);
    }
    struct Case {
        int cores;
        int workers;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 3}}) {
        if (static_cast<std::size_t>(c.cores) > cpus.size()) continue;
        SCOPED_TRACE(std::to_string(c.cores) + " cores allowed");
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        for (int k = 0; k < c.cores; ++k) CPU_SET(cpus[static_cast<std::size_t>(k)], &allowed);
        ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
        EXPECT_EQ(NavMeshBuilder::DefaultWorkerCount(), c.workers);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(NavMeshBuilder::DefaultWorkerCount(), std::max(1, static_cast<int>(cpus.size()) - 1));
}
#endif

}  // namespace
}  // namespace qv::test
