/*
 * Swaps the walking and flying cameras, leaving the driving one alone; an empty camera reference
 * is skipped.
 */
#include "game/traffic/AIContoller.h"

#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "game/hero/FreeLookCam.h"

namespace qv {

void AIContoller::UseFlyingCamera(bool flying) {
    if (FreeLookCam* walking = playerCamera.Get()) walking->SetEnabled(!flying);
    if (ThirdPersonOrbitCamBasic* flyingCam = FlyingCam.Get()) flyingCam->SetEnabled(flying);
}

}  // namespace qv
