/*
 * Takes the current notices and stacks them as wrapped lines in one ImGui window that takes no
 * input; with no notices it adds no window.
 */
#include "app/ui/NoticeOverlay.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "platform/services/Notices.h"

namespace qv {

void NoticeOverlay::Draw(int width, int height) {
    const std::vector<std::string> showing = Notices::Showing();
    if (showing.empty()) return;
    const float w = static_cast<float>(width);
    // The pivot (0.5, 0) pins the window's top centre, so it stays centred whatever its width: at
    // (500, 40) for 1000 x 500.
    ImGui::SetNextWindowPos(ImVec2(w * 0.5f, static_cast<float>(height) * 0.08f), ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(w * 0.8f, static_cast<float>(height) * 0.5f));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("notices", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::PushTextWrapPos(w * 0.78f);
    // Unformatted, so a percent sign prints as it stands.
    for (const std::string& text : showing) ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
}

}  // namespace qv
