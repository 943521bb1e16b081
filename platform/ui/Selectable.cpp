#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace qv {

bool Selectable::IsInteractable() const { return enabled() && interactable && gameObject()->activeInHierarchy(); }

Image* Selectable::TintedImage() const {
    if (Image* image = targetGraphic.Get()) return image;
    return GetComponent<Image>();
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

bool Selectable::TakeRelease(int pointerId) {
    const auto it = std::find(m_releasedBy.begin(), m_releasedBy.end(), pointerId);
    if (it == m_releasedBy.end()) return false;
    m_releasedBy.erase(it);
    return true;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    std::erase(m_releasedBy, data.pointerId);
    if (!IsInteractable()) return;
    if (std::find(m_pressedBy.begin(), m_pressedBy.end(), data.pointerId) != m_pressedBy.end()) return;
    m_pressedBy.push_back(data.pointerId);
    if (m_pressedBy.size() == 1) OnPressStarted();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    const auto it = std::find(m_pressedBy.begin(), m_pressedBy.end(), data.pointerId);
    if (it == m_pressedBy.end()) return;
    m_pressedBy.erase(it);
    if (std::find(m_releasedBy.begin(), m_releasedBy.end(), data.pointerId) == m_releasedBy.end()) {
        m_releasedBy.push_back(data.pointerId);
    }
    if (m_pressedBy.empty()) OnPressEnded();
}

void Selectable::OnDisable() {
    m_releasedBy.clear();
    if (m_pressedBy.empty()) return;
    m_pressedBy.clear();
    // Hidden or disabled while held (a pedal whose panel closed): let go, so the
    // car does not keep accelerating. When the object is being destroyed (still
    // enabled and active) the listeners' targets may already be gone: stay quiet.
    const bool destroying = enabled() && gameObject()->activeInHierarchy();
    if (!destroying) OnPressEnded();
}

}  // namespace qv
