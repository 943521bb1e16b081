/*
 * Feeds raw key, pointer and touch events into the static Input state and checks what a game would
 * read in each frame. Events wait until Input::BeginFrame, which turns them into the held, down
 * and up values, axes and touches of that frame. A press and release fed between two frames are
 * spread over two frames, so a short tap is not lost. Pointer and touch motion is instead gathered
 * into one value per frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/input/Input.h"

namespace qv {
namespace {

class InputDevices : public testing::Test {
protected:
    // Input is static and shared by all tests in the process, so it is reset before and after each
    // one to keep held keys and the pointer position from leaking.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputDevices, KeysFollowTheOneFrameEdgeRules) {
    Input::SetKey("left shift", true);
    Input::SetKey("c", true);
    Input::SetKey("c", false);
    // Feeding alone changes nothing that can be read; the press shows only after BeginFrame.
    EXPECT_FALSE(Input::GetKey("left shift"));

    struct Expect {
        bool shiftHeld, shiftDown, cHeld, cDown, cUp;
    };
    // The c key went down and up in one gap: frame 0 shows the press, frame 1 the release, frame 2
    // nothing. The shift key stays held throughout, but its down edge lasts for frame 0 only.
    const std::vector<Expect> frames = {
        {true, true, true, true, false},
        {true, false, false, false, true},
        {true, false, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Input::BeginFrame();
        SCOPED_TRACE(i);
        EXPECT_EQ(Input::GetKey("left shift"), frames[i].shiftHeld);
        EXPECT_EQ(Input::GetKeyDown("left shift"), frames[i].shiftDown);
        EXPECT_EQ(Input::GetKey("c"), frames[i].cHeld);
        EXPECT_EQ(Input::GetKeyDown("c"), frames[i].cDown);
        EXPECT_EQ(Input::GetKeyUp("c"), frames[i].cUp);
    }
    Input::SetKey("left shift", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("left shift"));
    EXPECT_FALSE(Input::GetKey("left shift"));
}

TEST_F(InputDevices, KeyNamesIgnoreCaseAndUnknownKeysReadUp) {
    Input::SetKey("F9", true);
    Input::SetKey("", true);
    Input::BeginFrame();
    // Fed as F9 and read as f9: the case of the name matters neither when feeding nor when
    // reading.
    EXPECT_TRUE(Input::GetKeyDown("f9"));
    EXPECT_TRUE(Input::GetKey("F9"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey(""));
}

TEST_F(InputDevices, MouseButtonsTapAcrossTwoFrames) {
    Input::SetPointerButton(1, true);
    Input::SetPointerButton(1, false);
    // Both events are already waiting here, yet this frame takes only the press. The release is
    // kept for the next BeginFrame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

TEST_F(InputDevices, MouseAxesAreMotionOverTheLastFrameTimesSensitivity) {
    Input::SetPointerPosition({100.0f, 50.0f});
    // With no earlier position to compare against, the first one only sets the starting point.
    // Otherwise this frame would report a motion of (100, 50).
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the first position is no jump from the corner";
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    Input::SetPointerPosition({120.0f, 40.0f});
    Input::SetPointerPosition({130.0f, 30.0f});
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerPosition(), Vector2(130.0f, 30.0f));
    // The two moves add up to the path from (100, 50) to (130, 30), that is (30, -20). At the
    // starting sensitivity, 30 reads as 3 and -20 as -2, a factor of 0.1, and the sign of y is
    // kept.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);

    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a still pointer gives no motion";
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);

    // A captured cursor reports motion without moving; it replaces the position change.
    Input::AddPointerDelta({5.0f, 0.0f});
    // The deltas add up to (10, -10) and read as (1, -1). If the new position counted too, x would
    // gain (500 - 130) * 0.1 = 37.
    Input::AddPointerDelta({5.0f, -10.0f});
    Input::SetPointerPosition({500.0f, 500.0f});
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);

    Input::SetPointerSensitivity(0.5f);
    // The position fed along with the deltas still became the new reference, so x moves by 502 -
    // 500 = 2, and 2 * 0.5 = 1. The NaN position after it must be dropped whole, or it would spoil
    // this frame and the next difference.
    Input::SetPointerPosition({502.0f, 500.0f});
    Input::SetPointerPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0.0f);

    // Leaving the window and coming back elsewhere is no motion either.
    Input::ForgetPointerPosition();
    // Measured from the old position, x would read (10 - 502) * 0.5 = -246. Once the position is
    // forgotten, this one is a fresh start.
    Input::SetPointerPosition({10.0f, 700.0f});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputDevices, TouchTapShowsBeganThenEndedThenLeaves) {
    Input::SetTouch(7, {10.0f, 20.0f}, TouchPhase::Began);
    Input::SetTouch(7, {12.0f, 20.0f}, TouchPhase::Ended);
    // Touches wait for BeginFrame just as keys do, so the list is still empty.
    EXPECT_EQ(Input::TouchCount(), 0u);

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The frame shows the position of the Began event, not the later one at x = 12. That move
    // appears as a delta of 2 in the next frame, together with the Ended phase.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10.0f, 20.0f));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2.0f, 0.0f));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0u);
    // An index past the end gives a touch with finger id -1 rather than failing.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

TEST_F(InputDevices, TouchMovesMergeWithinAFrameAndFingersKeepTheirOrder) {
    Input::SetTouch(1, {0.0f, 0.0f}, TouchPhase::Began);
    Input::BeginFrame();
    Input::SetTouch(1, {3.0f, 0.0f}, TouchPhase::Moved);
    Input::SetTouch(1, {3.0f, 4.0f}, TouchPhase::Moved);
    Input::SetTouch(2, {50.0f, 50.0f}, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2u);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position in the last frame, (0, 0), so both moves count.
    // Measured from the first move alone it would be (0, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3.0f, 4.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Input::SetTouch(1, {3.0f, 4.0f}, TouchPhase::Canceled);
    Input::BeginFrame();
    // A canceled finger keeps its slot for one frame so that the phase can be read. Finger 2 got
    // no event, so it turns from Began to Stationary with no delta.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2::Zero());

    Input::SetTouch(9, {1.0f, 1.0f}, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1u) << "a lift of an unseen finger adds nothing";
    // Finger 1 left after its canceled frame, so finger 2 moves down from index 1 to 0. Code that
    // follows a finger across frames must use its id, not its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

}  // namespace
}  // namespace qv
