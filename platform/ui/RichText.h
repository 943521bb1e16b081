#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace qv {

/// How a piece of text is drawn: the style a label starts with, before any tags.
struct TextStyle {
    Color color = Color::White();
    /// Pixels at the reference resolution.
    int size = 24;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color = Color::White();
    int size = 24;
    bool bold = false;
    bool italic = false;

    TextStyle style() const { return {color, size, bold, italic}; }
};

/// Rich-text markup of labels: <b>, <i>, <color=...>, <size=N>.
///
/// Colours are "#rrggbb", "#rrggbbaa" or a CSS colour name (red, green is
/// #008000, lime, yellow, orange, ...), optionally in quotes; sizes are whole
/// pixels 1..1000. Tag names are not case sensitive and tags may nest.
/// Anything that is not a well-formed, properly nested pair is shown as the
/// literal text the player typed: unknown tags ("<u>", "<3"), bad values
/// ("<color=nope>"), a close with no open, an open never closed, and a close that
/// does not match the innermost open tag (in "<b><i>x</b></i>" the "</b>" and
/// the "<b>" are literal). A literal "<" never needs escaping.
class RichText {
public:
    /// Runs in reading order; neighbours with the same style are merged, empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& baseStyle = {});
    /// The text without the tags that Parse would apply (literal ones stay).
    static std::string StripTags(std::string_view text);
    /// A CSS colour name, not case sensitive.
    static std::optional<Color> NamedColor(std::string_view name);
};

}  // namespace qv
