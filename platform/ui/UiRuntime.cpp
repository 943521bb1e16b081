/*
 * Forwards the engine's reset callback to three UI classes.
 */
#include "platform/ui/UiRuntime.h"

#include "platform/ui/Format.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"

namespace qv {

void UiRuntime::Ensure() {
    static UiRuntime runtime;
    // The static's initialiser runs once, so repeated Ensure calls add the system once.
    static const bool registered = [] {
        Engine::Get().AddSystem(&runtime);
        return true;
    }();
    (void)registered;
}

void UiRuntime::OnReset() {
    UiEventSystem::Reset();
    UiScreen::Reset();
    Format::ResetWarnings();
}

}  // namespace qv
