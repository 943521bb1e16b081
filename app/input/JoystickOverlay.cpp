/*
 * Tracks which pointer drags which on-screen stick and passes the stick's value to TouchControls.
 * A press that lands on one of the first two visible sticks creates a drag, moves update it, and a
 * release resets the stick and removes it. Pressing and drawing both get their layout from Place,
 * so a stick is touched where it is seen.
 */
#include "app/input/JoystickOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/TouchControls.h"

namespace qv {
namespace {

// The order matters: a name's position in this list is its slot, so hiding the first stick moves
// the second to the left.
std::vector<std::string> VisibleSticks() {
    std::vector<std::string> out;
    for (const std::string& name : TouchControls::JoystickNames()) {
        if (TouchControls::IsJoystickVisible(name)) out.push_back(name);
    }
    return out;
}

}  // namespace

void JoystickOverlay::Place(int slot, Vector2 screen, Vector2& center, float& radius) {
    // On a 1280x720 screen the radius is 93.6 and the margin 140.4, which puts slot 0 at (140.4,
    // 579.6) and slot 1 at (1139.6, 579.6).
    radius = std::min(screen.x, screen.y) * 0.13f;
    const float margin = radius * 1.5f;
    center = {slot % 2 == 0 ? margin : screen.x - margin, screen.y - margin};
}

bool JoystickOverlay::PointerDown(int pointerId, Vector2 topLeft, Vector2 screen) {
    const std::vector<std::string> sticks = VisibleSticks();
    for (std::size_t i = 0; i < sticks.size() && i < 2; ++i) {
        Vector2 center;
        float radius = 0.0f;
        Place(static_cast<int>(i), screen, center, radius);
        const Vector2 d = topLeft - center;
        // The factor applies to the squared radius, so a press counts out to about 1.26 radii.
        if (d.x * d.x + d.y * d.y <= radius * radius * 1.6f) {
            // Centre and radius are kept from the press, so a drag is measured against them until
            // it ends.
            m_drags[pointerId] = {sticks[i], center, radius, {}};
            // Gives the stick its value at once, without waiting for a first move.
            PointerMove(pointerId, topLeft, screen);
            return true;
        }
    }
    return false;
}

bool JoystickOverlay::PointerMove(int pointerId, Vector2 topLeft, Vector2 /*screen*/) {
    auto it = m_drags.find(pointerId);
    if (it == m_drags.end()) return false;
    Drag& drag = it->second;
    // In radii from the centre, with y turned to point up. With a radius of 100, a pointer 200 to
    // the right gives (2, 0), which is cut to (1, 0) below.
    Vector2 v{(topLeft.x - drag.center.x) / drag.radius, -(topLeft.y - drag.center.y) / drag.radius};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1.0f) v = {v.x / length, v.y / length};
    drag.value = v;
    TouchControls::SetJoystick(drag.stick, v);
    return true;
}

bool JoystickOverlay::PointerUp(int pointerId) {
    auto it = m_drags.find(pointerId);
    if (it == m_drags.end()) return false;
    TouchControls::ResetJoystick(it->second.stick);
    m_drags.erase(it);
    return true;
}

void JoystickOverlay::ReleaseAll() {
    for (auto& [id, drag] : m_drags) TouchControls::ResetJoystick(drag.stick);
    m_drags.clear();
}

void JoystickOverlay::Draw(ImDrawList* list, Vector2 screen) const {
    const std::vector<std::string> sticks = VisibleSticks();
    for (std::size_t i = 0; i < sticks.size() && i < 2; ++i) {
        Vector2 center;
        float radius = 0.0f;
        Place(static_cast<int>(i), screen, center, radius);
        Vector2 knob = center;
        for (const auto& [id, drag] : m_drags) {
            // The value has y up and the screen y down, hence the minus.
            if (drag.stick == sticks[i]) knob = {center.x + drag.value.x * radius, center.y - drag.value.y * radius};
        }
        list->AddCircleFilled(ImVec2(center.x, center.y), radius, IM_COL32(20, 20, 30, 90), 48);
        list->AddCircle(ImVec2(center.x, center.y), radius, IM_COL32(255, 255, 255, 160), 48, 3.0f);
        list->AddCircleFilled(ImVec2(knob.x, knob.y), radius * 0.42f, IM_COL32(235, 235, 245, 190), 32);
    }
}

}  // namespace qv
