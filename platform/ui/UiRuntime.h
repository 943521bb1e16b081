#pragma once
#include "platform/core/Engine.h"

namespace qv {

/// Hooks the UI's process-wide state (held pointers, screen size, format warnings)
/// into Engine::Reset, so a fresh run or test case starts clean.
class UiRuntime : public EngineSystem {
public:
    /// Registers the hook with the engine the first time any UI state is touched.
    static void Ensure();
    void OnReset() override;
};

}  // namespace qv
