#pragma once
#include "platform/core/Component.h"

namespace qv {

/// A trigger volume at the intro's beach: the hero arriving there releases the
/// beach gang of the running wrestling intro.
class Island_Trigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qv
