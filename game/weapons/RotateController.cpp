/*
 * Turns the object by the pointer's sideways step since the last frame: from x 100 to 112 is 12
 * degrees. The press only records the start.
 */
#include "game/weapons/RotateController.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace qv {

void RotateController::Update() {
    if (Input::GetMouseButtonDown(0)) {
        startPos = Input::PointerPosition();
    } else if (Input::GetMouseButton(0)) {
        const Vector2 now = Input::PointerPosition();
        transform()->Rotate(Vector3::Up(), now.x - startPos.x, Space::World);
        startPos = now;
    } else if (Input::GetMouseButtonUp(0)) {
        startPos = Vector2::Zero();
    }
}

}  // namespace qv
