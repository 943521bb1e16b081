#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/RichText.h"

namespace qv {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A label in its RectTransform: HUD counters, menu captions, button labels.
/// With richText on, <b>, <i>, <color> and <size> tags style parts of it (see
/// RichText). Labels do not take pointer events unless raycastTarget is set, so
/// a caption never steals the tap meant for the button under it.
class Text : public Component {
public:
    /// Pixels at the reference resolution.
    int fontSize = 24;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    bool raycastTarget = false;

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    /// The style the text starts in, from the fields above.
    TextStyle baseStyle() const { return {color, fontSize, bold, italic}; }
    /// What to draw: the parsed runs with richText on, else the whole text in the base style.
    /// Kept until the text or the style changes.
    const std::vector<TextRun>& Runs() const;
    /// The text the player reads, without applied tags.
    std::string PlainText() const;

private:
    std::string m_text;
    mutable std::vector<TextRun> m_runs;
    mutable std::string m_runsText;
    mutable TextStyle m_runsStyle;
    mutable bool m_runsRich = false;
    mutable bool m_runsValid = false;
};

}  // namespace qv
