/*
 * Checks how tagged strings become styled runs, first through the parser alone and then through a
 * label on a canvas. Runs are reduced to a small comparable struct, so one table can state text,
 * colour, size, bold and italic for each input. The label tests then show that style and the
 * rich-text switch are taken into account when the runs are read, after the label was built.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

// The defaults are the style the parser gives untagged text, so an expected piece lists only what
// differs: {"red", kRed} still means size 24, not bold, not italic.
struct Piece {
    std::string text;
    Color32 color{255, 255, 255, 255};
    int size = 24;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Gives gtest a readable form for a failed comparison, with the colour as hex and the flags shown
// only when set.
std::ostream& operator<<(std::ostream& out, const Piece& r) {
    return out << "{\"" << r.text << "\" " << r.color.ToHex() << " " << r.size << (r.bold ? " b" : "")
               << (r.italic ? " i" : "") << "}";
}

// Colours are converted to 8-bit channels here, so the table compares them exactly instead of as
// floats.
std::vector<Piece> Simplify(const std::vector<TextRun>& runs) {
    std::vector<Piece> out;
    for (const TextRun& r : runs) out.push_back({r.text, r.color.ToColor32(), r.size, r.bold, r.italic});
    return out;
}

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

TEST(UiRichText, ParseTable) {
    struct Case {
        const char* text;
        std::vector<Piece> expected;
    };
    // Tags that enclose no text yield no run at all. An inner tag falls back to the enclosing
    // style when it closes: B returns to 24 after size=25 ends but stays red. In the crossed case
    // the i pair matches, so both b tags stay as text and "x</b>" is italic.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"", {}},
        {"<b></b>", {}},
        {"<color=#ff0000>red</color> rest", {{"red", kRed}, {" rest"}}},
        {"<color=#ff000080>half</color>", {{"half", {255, 0, 0, 128}}}},
        {"<color=red><size=25>A</size>B</color>", {{"A", kRed, 25}, {"B", kRed, 24}}},
        {"<b>bold <i>both</i></b>", {{"bold ", kWhite, 24, true}, {"both", kWhite, 24, true, true}}},
        {"<COLOR=Yellow>x</color>", {{"x", {255, 255, 0, 255}}}},
        {"<color=\"#00ff00\">g</color>", {{"g", {0, 255, 0, 255}}}},
        {"<color=green>g</color>", {{"g", {0, 128, 0, 255}}}},
        {"<size=40>big</size>", {{"big", kWhite, 40}}},
        // Shown as typed: unknown tags, bad values, unbalanced or crossed pairs.
        {"<u>under</u>", {{"<u>under</u>"}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>"}}},
        {"<size=0>x</size>", {{"<size=0>x</size>"}}},
        {"<size=12.5>x</size>", {{"<size=12.5>x</size>"}}},
        {"<b>never closed", {{"<b>never closed"}}},
        {"closed</b> never opened", {{"closed</b> never opened"}}},
        {"<b><i>x</b></i>", {{"<b>"}, {"x</b>", kWhite, 24, false, true}}},
        {"a < b > c", {{"a < b > c"}}},
        {"<3 <b>x</b>", {{"<3 "}, {"x", kWhite, 24, true}}},
        {"<color=#ff0000>a<color=blue>b</color>c</color>", {{"a", kRed}, {"b", {0, 0, 255, 255}}, {"c", kRed}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Simplify(RichText::Parse(c.text)), c.expected) << c.text;
}

TEST(UiRichText, StripTagsKeepsWhatIsShownLiterally) {
    EXPECT_EQ(RichText::StripTags("<color=red>Hi</color> <u>there</u>"), "Hi <u>there</u>");
    EXPECT_EQ(RichText::StripTags("<b>x"), "<b>x");
    // The comma inside the number is plain text and must survive when both nested pairs go.
    EXPECT_EQ(RichText::StripTags("<size=30><b>1,500</b></size> coins"), "1,500 coins");
}

class UiTextLabel : public UiTest {};

TEST_F(UiTextLabel, RunsFollowTheLabelsStyleAndRichTextFlag) {
    Text* label = UiFactory::Text(UiFactory::Canvas("HUD"), "Coins", UiPlace::Fill(), "<b>5</b> coins", 30);
    // The colour is set after creation, yet the runs below carry it.
    label->color = Color::Yellow();
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_TRUE(label->Runs()[0].bold);
    EXPECT_EQ(label->Runs()[1].size, 30);
    EXPECT_EQ(label->Runs()[1].color, Color::Yellow());
    EXPECT_EQ(label->PlainText(), "5 coins");

    label->SetText("<b>7</b>");
    EXPECT_EQ(label->Runs().size(), 1u) << "a new text is parsed again";
    // Only the flag changes here, with no new SetText, and the next read must already give the
    // whole string as one literal run.
    label->richText = false;
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].text, "<b>7</b>");
    EXPECT_EQ(label->PlainText(), "<b>7</b>");
}

}  // namespace
}  // namespace qv
