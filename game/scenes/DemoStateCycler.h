#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

class HumanoidPoser;
class Text;

/// In the engine demo: N (or the on-screen button) moves the hero to the next pose
/// state, and the label says which one is showing.
class DemoStateCycler : public Component {
public:
    Ref<HumanoidPoser> hero;
    Ref<Text> label;

    void Next();
    void Start() override;
    void Update() override;

private:
    std::size_t m_index = 0;
    void Show();
};

}  // namespace qv
