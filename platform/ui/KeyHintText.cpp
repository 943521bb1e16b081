/*
 * Fills control hints into a pattern and writes the result to the Text beside it, again whenever
 * the hint version or the pattern differs from what was last written.
 */
#include "platform/ui/KeyHintText.h"

#include "platform/core/GameObject.h"
#include "platform/input/ControlHints.h"
#include "platform/ui/Text.h"

namespace qv {

std::string KeyHintText::Fill(std::string_view pattern) {
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        // Without an opening brace close is npos as well, so one check covers both cases; an
        // unclosed brace is copied as written.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out += pattern.substr(at);
            break;
        }
        out += pattern.substr(at, open - at);
        const std::string hint = ControlHints::For(pattern.substr(open + 1, close - open - 1));
        if (!hint.empty()) out += " (" + hint + ")";
        at = close + 1;
    }
    return out;
}

void KeyHintText::Awake() { Refresh(); }

void KeyHintText::Update() {
    if (!m_wrote || m_version != ControlHints::version() || m_written != pattern) Refresh();
}

void KeyHintText::Refresh() {
    Text* text = GetComponent<Text>();
    // Returning before m_wrote is set makes Update try again until a Text exists.
    if (!text) return;
    text->SetText(Fill(pattern));
    m_version = ControlHints::version();
    m_written = pattern;
    m_wrote = true;
}

}  // namespace qv
