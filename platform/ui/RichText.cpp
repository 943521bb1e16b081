/*
 * Turns text with b, i, color and size tags into styled runs, or into plain text. Tokenize cuts
 * the string into text and tags with ReadTag, then marks the tags that pair up. Parse and
 * StripTags both work from those tokens and treat an unmatched tag as text, so they agree on which
 * characters are shown.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace qv {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// The raw view points into the caller's string, so tokens must not outlive it. Tokenize fills text
// tokens by position, which needs type and raw to stay the first two fields.
struct Token {
    enum class Type { Text, Open, Close };
    Type type = Type::Text;
    std::string_view raw;
    TagKind kind = TagKind::Bold;
    Color color;
    int size = 0;
    bool matched = false;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which plain char can hold for
               // non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Unquote(std::string_view v) {
    // The length test stops a single quote character from counting as both ends of a pair.
    // Mismatched quotes are left on.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag starting at text[at] == '<'; nothing when it is not one we apply.
std::optional<Token> ReadTag(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // In "a < b <b>", the first '<' finds the '>' of the real tag, and its body " b <b" holds
    // another '<', so it is refused.
    std::string_view body = text.substr(at + 1, close - at - 1);
    // A '<' inside means this '<' is literal and the next one may start a tag.
    if (body.find('<') != std::string_view::npos) return std::nullopt;
    Token t;
    t.raw = text.substr(at, close - at + 1);
    t.type = Token::Type::Open;
    if (!body.empty() && body.front() == '/') {
        t.type = Token::Type::Close;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    // Without '=', eq is npos and the name is the whole body. Spaces are not trimmed, so "<b >" is
    // plain text.
    const std::string_view name = body.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    if (t.type == Token::Type::Close && hasValue) return std::nullopt;

    if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i")) {
        if (hasValue) return std::nullopt;
        t.kind = EqualsIgnoreCase(name, "b") ? TagKind::Bold : TagKind::Italic;
        return t;
    }
    const bool isColor = EqualsIgnoreCase(name, "color");
    const bool isSize = EqualsIgnoreCase(name, "size");
    if (!isColor && !isSize) return std::nullopt;
    t.kind = isColor ? TagKind::Color : TagKind::Size;
    // Closing tags carry no value, so they must return before the check that requires one.
    if (t.type == Token::Type::Close) return t;
    if (!hasValue) return std::nullopt;
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (isColor) {
        std::optional<Color> c =
            !value.empty() && value.front() == '#' ? Color::FromHex(value) : RichText::NamedColor(value);
        if (!c) return std::nullopt;
        t.color = *c;
        return t;
    }
    int size = 0;
    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value has to be a number from 1 to 1000: "12px" stops early at 'p' and is refused,
    // and an overflowing number sets ec.
    if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || size < 1 || size > 1000) {
        return std::nullopt;
    }
    t.size = size;
    return t;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) tokens.push_back({Token::Type::Text, text.substr(textStart, end - textStart)});
    };
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        std::optional<Token> tag = ReadTag(text, i);
        // textStart stays put, so the refused '<' becomes part of the surrounding text while the
        // search resumes one character later.
        if (!tag) continue;
        flushText(i);
        tokens.push_back(*tag);
        // Leaves i on the tag's '>', so the next find starts just after it.
        i += tag->raw.size() - 1;
        textStart = i + 1;
    }
    flushText(text.size());

    // Pair each close with the innermost open tag; anything left unpaired stays literal.
    std::vector<std::size_t> open;
    // A close is compared only with the latest open tag still waiting. In "<b><i>x</b></i>" the
    // "</b>" meets the open i and fails, then "</i>" pairs with it, so both b tags are shown as
    // text.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close && !open.empty() && tokens[open.back()].kind == t.kind) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& baseStyle) {
    std::vector<TextRun> runs;
    // The base style stays at the bottom of the stack: only matched tags push and pop, and pairs
    // always nest, so back() is valid throughout.
    std::vector<TextStyle> styles{baseStyle};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const TextStyle& s = styles.back();
        // Neighbouring pieces with equal style join into one run, so "a<b></b>c" gives a single
        // "ac".
        if (!runs.empty() && runs.back().style() == s) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), s.color, s.size, s.bold, s.italic});
        }
    };
    for (const Token& t : Tokenize(text)) {
        if (t.type == Token::Type::Text || !t.matched) {
            append(t.raw);
        } else if (t.type == Token::Type::Close) {
            styles.pop_back();
        } else {
            // Starts from a copy of the enclosing style, so a bold tag inside a size tag keeps
            // that size, and popping at the close restores what was there before.
            TextStyle s = styles.back();
            switch (t.kind) {
                case TagKind::Bold: s.bold = true; break;
                case TagKind::Italic: s.italic = true; break;
                case TagKind::Color: s.color = t.color; break;
                case TagKind::Size: s.size = t.size; break;
            }
            styles.push_back(s);
        }
    }
    return runs;
}

// Only paired tags are dropped: "<b>x</b>" becomes "x", while "<b>x" comes back unchanged.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const Token& t : Tokenize(text)) {
        if (t.type == Token::Type::Text || !t.matched) out += t.raw;
    }
    return out;
}

// Matches names regardless of case. An unknown name returns nothing, which makes ReadTag refuse
// the tag and leave it visible as text.
std::optional<Color> RichText::NamedColor(std::string_view name) {
    struct Named {
        const char* name;
        Color32 color;
    };
    static constexpr Named kNames[] = {
        {"aqua", {0, 255, 255}},    {"black", {0, 0, 0}},           {"blue", {0, 0, 255}},
        {"brown", {165, 42, 42}},   {"cyan", {0, 255, 255}},        {"darkblue", {0, 0, 139}},
        {"fuchsia", {255, 0, 255}}, {"gray", {128, 128, 128}},      {"green", {0, 128, 0}},
        {"grey", {128, 128, 128}},  {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},
        {"magenta", {255, 0, 255}}, {"maroon", {128, 0, 0}},        {"navy", {0, 0, 128}},
        {"olive", {128, 128, 0}},   {"orange", {255, 165, 0}},      {"purple", {128, 0, 128}},
        {"red", {255, 0, 0}},       {"silver", {192, 192, 192}},    {"teal", {0, 128, 128}},
        {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
    };
    for (const Named& n : kNames) {
        if (EqualsIgnoreCase(name, n.name)) return n.color.ToColor();
    }
    return std::nullopt;
}

}  // namespace qv
