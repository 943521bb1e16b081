/*
 * Checks the global reachability value that tells the game whether it is online: its default, how
 * the three states map to online or offline, and how changes are logged. The fixture resets the
 * value after each test.
 */
#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

namespace qv {
namespace {

class SvcReachability : public testing::Test {
protected:
    void TearDown() override { Reachability::Reset(); }
};

TEST_F(SvcReachability, DesktopStartsOnTheLocalNetwork) {
    // Run here as well because an earlier test elsewhere may have left another value.
    Reachability::Reset();
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Reachability::IsOnline());
}

TEST_F(SvcReachability, OnlyNotReachableCountsAsOffline) {
    const struct {
        NetworkReachability value;
        bool online;
    } cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    // A carrier connection counts as online just like a local network.
    for (const auto& c : cases) {
        Reachability::Set(c.value);
        EXPECT_EQ(Reachability::Current(), c.value);
        EXPECT_EQ(Reachability::IsOnline(), c.online) << Reachability::Name(c.value);
    }
}

TEST_F(SvcReachability, ChangesAreLoggedOnce) {
    Reachability::Reset();
    // Cleared after the reset, so anything the reset itself logs stays out of the count.
    Log::ClearKept();
    Reachability::Set(NetworkReachability::NotReachable);
    // Setting the same value again is not a change, so it must not add a second line.
    Reachability::Set(NetworkReachability::NotReachable);
    EXPECT_EQ(Log::CountContaining("network reachability: NotReachable"), 1u);
}

}  // namespace
}  // namespace qv
