/*
 * Builds a label's styled runs on demand and keeps them until an input differs.
 */
#include "platform/ui/Text.h"

namespace qv {

const std::vector<TextRun>& Text::Runs() const {
    const TextStyle style = baseStyle();
    // The style fields are public and change without notice, so the kept runs are checked against
    // copies of their inputs.
    if (m_runsValid && m_runsText == m_text && m_runsStyle == style && m_runsRich == richText) return m_runs;
    if (richText) {
        m_runs = RichText::Parse(m_text, style);
    } else {
        m_runs.clear();
        if (!m_text.empty()) m_runs.push_back({m_text, style.color, style.size, style.bold, style.italic});
    }
    m_runsText = m_text;
    m_runsStyle = style;
    m_runsRich = richText;
    m_runsValid = true;
    return m_runs;
}

std::string Text::PlainText() const { return richText ? RichText::StripTags(m_text) : m_text; }

}  // namespace qv
