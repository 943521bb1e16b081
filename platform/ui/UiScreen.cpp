/*
 * Keeps one process-wide window size, decided by the last accepted SetSize call.
 */
#include "platform/ui/UiScreen.h"

#include "platform/ui/UiRuntime.h"

namespace qv {
namespace {
Vector2 g_size = UiScreen::kDefaultSize;
}

void UiScreen::SetSize(float width, float height) {
    UiRuntime::Ensure();
    // Negated comparisons also refuse NaN, which `width <= 0.0f` would let through.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    g_size = {width, height};
}

float UiScreen::width() { return g_size.x; }
float UiScreen::height() { return g_size.y; }
Vector2 UiScreen::size() { return g_size; }
void UiScreen::Reset() { g_size = kDefaultSize; }

}  // namespace qv
