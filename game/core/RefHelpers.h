#pragma once
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace qv {

/// Sets the object's active flag when the reference is set; an unset or gone object is
/// skipped, as screens leave out parts their scene does not build.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

/// Sets the label's text when the reference is set.
inline void SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace qv
