/*
 * Turns the UI object tree into ImGui draw commands and hands them to the GL renderer. Init has to
 * succeed first; each frame then runs BeginFrame, DrawCanvases and EndFrame in that order.
 * DrawCanvases visits the root canvases and DrawObject recurses from each one, passing the layout
 * frame down, so a parent paints before, and so under, its children. The size kept by BeginFrame
 * is what canvases and the focus frame are laid out against. Shapes and text go to one shared draw
 * list, where call order alone decides what covers what.
 */
#include "app/ui/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiArrow.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiScreen.h"

namespace qv {
namespace {

// Ends with a slash because LoadFont appends the bare file name to it.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Glyphs are baked once at this size and scaled for every other size.
constexpr float kBakeSize = 40.0f;
constexpr float kPi = 3.14159265f;

// Clamps each channel, then adds 0.5 so that the cast rounds to the nearest step: 0.5 becomes 128,
// and 1.3 becomes 255 instead of spilling into the next channel's bits.
ImU32 ToImColor(const Color& c) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Gives null for an absent file. The test comes first because ImGui asserts on a font file it
// can't open, and the error_code form keeps the test itself from throwing.
ImFont* LoadFont(const char* file) {
    const std::string path = std::string(kFontDir) + file;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), kBakeSize, &config,
                                                    ImGui::GetIO().Fonts->GetGlyphRangesDefault());
}

// The state tint of the button (or toggle, slider) that targets this image, if any.
Color TintFor(const Image& image) {
    // Searches the image's own object and up to three ancestors, since a control may tint an image
    // nested below it. The pointer comparison leaves the control's other images, such as an icon,
    // untinted.
    int depth = 0;
    for (const GameObject* o = image.gameObject(); o && depth < 4; o = o->parent(), ++depth) {
        for (const Selectable* s : o->GetComponents<Selectable>()) {
            if (s->TintedImage() == &image) return s->CurrentTint();
        }
    }
    return Color::White();
}

}  // namespace

// m_renderer is set only while the context made by Init is alive, so it also tells whether there
// is a context to destroy. The renderer goes first, while the context still exists.
UiDrawer::~UiDrawer() {
    if (m_renderer) {
        m_renderer.reset();
        ImGui::DestroyContext();
    }
}

// Creates the context, then the fonts, then the renderer, which builds the font atlas's texture
// and so needs the fonts added before it starts. On failure the renderer and context are taken
// down again, which leaves the destructor nothing to do.
bool UiDrawer::Init(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    m_regular = LoadFont("DejaVuSans.ttf");
    // Only the regular face gets ImGui's built-in font in its place. The other three may stay
    // null, and FontFor covers for them.
    if (!m_regular) {
        m_regular = io.Fonts->AddFontDefault();
    }
    m_bold = LoadFont("DejaVuSans-Bold.ttf");
    m_italic = LoadFont("DejaVuSans-Oblique.ttf");
    m_boldItalic = LoadFont("DejaVuSans-BoldOblique.ttf");
    m_renderer = std::make_unique<UiGlRenderer>();
    std::string why;
    if (!m_renderer->Init(why)) {
        error = "the UI renderer could not start: " + why;
        m_renderer.reset();
        ImGui::DestroyContext();
        return false;
    }
    return true;
}

// A missing face falls back straight to regular: without the bold italic file, a bold italic run
// draws plain even if the bold face was loaded.
ImFont* UiDrawer::FontFor(bool bold, bool italic) const {
    ImFont* wanted = bold && italic ? m_boldItalic : bold ? m_bold : italic ? m_italic : m_regular;
    return wanted ? wanted : m_regular;
}

// The background list lies beneath ImGui's windows, so panels such as the debug one show on top of
// the UI. It belongs to the current frame, so draw between BeginFrame and EndFrame.
ImDrawList* UiDrawer::drawList() const { return ImGui::GetBackgroundDrawList(); }

void UiDrawer::BeginFrame(int width, int height, float deltaSeconds) {
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(m_width, m_height);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui asserts on a time step that isn't positive once it is running, so a zero or negative
    // step counts as a sixtieth of a second.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
}

void UiDrawer::EndFrame() {
    ImGui::Render();
    m_renderer->Render(*ImGui::GetDrawData());
}

void UiDrawer::DrawCanvases(const std::function<void()>& overlay, int overlayOrder) {
    UiScreen::SetSize(m_width, m_height);
    // An empty overlay counts as already drawn, so it is not called.
    bool overlayDrawn = !overlay;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        // Relies on the canvases coming in ascending order. With overlayOrder 0 and canvases of
        // order -1, 0 and 5, the overlay goes in between 0 and 5.
        if (!overlayDrawn && canvas->sortingOrder > overlayOrder) {
            overlay();
            overlayDrawn = true;
        }
        const GameObject& root = *canvas->gameObject();
        DrawObject(root, RectTransform::FrameOf(root, m_width, m_height));
    }
    // Reached with the overlay pending when no canvas sorts above it, or when there are no
    // canvases.
    if (!overlayDrawn) overlay();
    // Comes last, after the masks' clip rects are popped, so no canvas covers the frame and no
    // mask cuts it.
    DrawFocus();
}

void UiDrawer::DrawFocus() {
    const Button* focus = UiNavigation::CurrentFocus();
    const RectTransform* rt = focus ? focus->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const Rect r = rt->ComputeScreenRect(m_width, m_height);
    // A gold frame just outside the button, thick enough to read on a phone-sized window.
    const float pad = std::max(3.0f, std::min(m_width, m_height) * 0.006f);
    const ImVec2 a(r.x - pad, r.y - pad), b(r.xMax() + pad, r.yMax() + pad);
    // The wider dark stroke goes under the gold one and shows as a thin rim on both sides, which
    // keeps the frame readable on bright art. With a shorter window side of 1000 pixels, pad is 6,
    // so a 9.6 wide stroke lies under a 6 wide one.
    drawList()->AddRect(a, b, IM_COL32(0, 0, 0, 140), pad * 1.5f, 0, pad * 1.6f);
    drawList()->AddRect(a, b, IM_COL32(255, 214, 64, 255), pad * 1.5f, 0, pad);
}

// Draws the object's own parts first and its children after them, in child order. An inactive
// object ends the walk for its whole subtree, while a disabled component hides only itself.
void UiDrawer::DrawObject(const GameObject& object, const LayoutFrame& frame) {
    if (!object.activeInHierarchy()) return;
    const Rect rect = frame.ScreenRect();
    const bool masked = object.GetComponent<RectMask>() != nullptr;
    // Pushed before the object's own parts, so the mask clips those as well as its children. The
    // last argument intersects with the clip rect in force, so a nested mask can only narrow the
    // view.
    if (masked) drawList()->PushClipRect(ImVec2(rect.x, rect.y), ImVec2(rect.xMax(), rect.yMax()), true);
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) DrawImage(*image, rect);
    if (const ColorPicker* picker = object.GetComponent<ColorPicker>(); picker && picker->enabled()) {
        DrawColorPicker(*picker, rect);
    }
    if (const UiArrow* arrow = object.GetComponent<UiArrow>(); arrow && arrow->enabled()) DrawArrow(*arrow, rect);
    if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) {
        // The layout scale turns font units into pixels; fabs keeps the size positive when the
        // vertical scale is negative.
        DrawText(*text, rect, std::fabs(frame.PixelsPerUnit().y), ButtonHint(object), LabelAlpha(object));
    }
    for (const auto& child : object.children()) {
        // A nested world-space canvas is left out with everything below it. Nested canvases of
        // other modes draw here, in tree order, since DrawCanvases starts only from roots.
        if (child->GetComponent<Canvas>() &&
            child->GetComponent<Canvas>()->renderMode == CanvasRenderMode::WorldSpace) {
            continue;
        }
        DrawObject(*child, RectTransform::ChildFrame(frame, *child));
    }
    if (masked) drawList()->PopClipRect();
}

void UiDrawer::DrawImage(const Image& image, const Rect& rect) {
    const ImU32 color = ToImColor(Multiply(image.color, TintFor(image)));
    // Alpha is tested after rounding to a byte, so 0.001 counts as invisible too.
    if ((color >> IM_COL32_A_SHIFT) == 0 || rect.width <= 0.0f || rect.height <= 0.0f) return;
    ImDrawList* list = drawList();
    ImVec2 a(rect.x, rect.y), b(rect.xMax(), rect.yMax());
    // A plain image turned about its pivot by its z rotation (a dial's needle).
    const float turn = image.transform()->localRotation().EulerAngles().z;
    // The remainder is the distance to the nearest full turn: 720 gives 0 and takes the cheaper
    // upright path, 350 gives -10 and is drawn turned.
    if (image.sprite.empty() && image.type == ImageType::Simple && std::fabs(std::remainder(turn, 360.0f)) > 0.01f) {
        const RectTransform* rt = image.GetComponent<RectTransform>();
        const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
        // The pivot is measured from the lower left with y up, hence the subtraction from yMax:
        // pivot (0.5, 0) is the middle of the bottom edge.
        const ImVec2 centre(rect.x + pivot.x * rect.width, rect.yMax() - pivot.y * rect.height);
        // Positive turns are counter-clockwise on screen, where y runs down.
        const float radians = turn * kPi / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        // Flips y to point up, turns the offset, then flips it back. At 90 degrees a corner 10
        // pixels right of the centre ends up 10 pixels above it.
        auto corner = [&](float x, float y) {
            const float dx = x - centre.x, dy = centre.y - y;
            return ImVec2(centre.x + dx * c - dy * s, centre.y - (dx * s + dy * c));
        };
        list->AddQuadFilled(corner(a.x, a.y), corner(b.x, a.y), corner(b.x, b.y), corner(a.x, b.y), color);
        return;
    }
    if (!image.sprite.empty()) {
        // With no lookup set the texture is 0, and the image falls through to the plain shapes
        // below.
        const unsigned texture = m_spriteLookup ? m_spriteLookup(image.sprite) : 0;
        if (texture) {
            // GL textures keep their bottom row first: flip them upright.
            list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), a, b, ImVec2(0.0f, 1.0f),
                           ImVec2(1.0f, 0.0f), color);
            return;
        }
        // insert reports true only the first time a name goes in, so a missing texture is logged
        // once and not every frame.
        if (m_missingSprites.insert(image.sprite).second) {
            Log::Warning("image " + image.gameObject()->name() + ": no texture called '" + image.sprite +
                         "' to show; drawn as a plain rect");
        }
    }
    if (image.type != ImageType::Filled) {
        list->AddRectFilled(a, b, color);
        return;
    }
    const float fill = image.fillAmount();
    if (fill <= 0.0f) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right edge, other values from the left. A quarter fill of a
            // rect from x 100 to 300 covers 250 to 300 or 100 to 150.
            if (image.fillOrigin == 1)
                a.x = b.x - rect.width * fill;
            else
                b.x = a.x + rect.width * fill;
            list->AddRectFilled(a, b, color);
            break;
        case FillMethod::Vertical:
            // Origin 1 grows down from the top edge, other values up from the bottom, as a.y is
            // the top on screen.
            if (image.fillOrigin == 1)
                b.y = a.y + rect.height * fill;
            else
                a.y = b.y - rect.height * fill;
            list->AddRectFilled(a, b, color);
            break;
        case FillMethod::Radial360: {
            // Screen angles run clockwise with y down; origin 0 is the bottom.
            const float starts[4] = {kPi * 0.5f, kPi, kPi * 1.5f, 0.0f};
            // The table runs bottom, left, top, right; the clamp keeps an odd origin from reading
            // outside it.
            const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
            // A quarter fill clockwise from the bottom sweeps from half pi to pi, which is the
            // left side.
            const float sweep = 2.0f * kPi * fill * (image.fillClockwise ? 1.0f : -1.0f);
            const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
            // Half the diagonal takes the arc out to the rect's corners, and the clip rect trims
            // what bulges past the sides.
            const float radius = std::sqrt(rect.width * rect.width + rect.height * rect.height) * 0.5f;
            list->PushClipRect(a, b, true);
            list->PathLineTo(c);
            list->PathArcTo(c, radius, start, start + sweep, 48);
            list->PathFillConvex(color);
            list->PopClipRect();
            break;
        }
    }
}

void UiDrawer::DrawArrow(const UiArrow& arrow, const Rect& rect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const ImU32 color = ToImColor(arrow.color);
    if ((color >> IM_COL32_A_SHIFT) == 0) return;
    // An arrowhead pointing up in the rect, turned clockwise on screen (y down) by angle.
    const float radians = arrow.angle * kPi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const ImVec2 middle(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    // Maps a box of -1 to 1 onto the rect, then turns it about the middle. Scaling first keeps the
    // arrowhead's shape at every angle. At 90 degrees the tip (0, -1) of a 100 x 100 rect lands 50
    // pixels right of the middle.
    const auto at = [&](float x, float y) {
        const float px = x * rect.width * 0.5f, py = y * rect.height * 0.5f;
        return ImVec2(middle.x + px * c - py * s, middle.y + px * s + py * c);
    };
    const ImVec2 tip = at(0.0f, -1.0f), left = at(-0.85f, 0.8f), notch = at(0.0f, 0.35f), right = at(0.85f, 0.8f);
    ImDrawList* list = drawList();
    const ImU32 edge = IM_COL32(0, 0, 0, 150);
    // The notch makes the outline concave, which ImGui's convex fill can't take, so it is split in
    // two along the line from tip to notch.
    list->AddTriangleFilled(tip, left, notch, color);
    list->AddTriangleFilled(tip, notch, right, color);
    const ImVec2 outline[4] = {tip, left, notch, right};
    list->AddPolyline(outline, 4, edge, ImDrawFlags_Closed, 2.0f);
}

void UiDrawer::DrawColorPicker(const ColorPicker& picker, const Rect& rect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    ImDrawList* list = drawList();
    const ColorPicker::Layout layout = ColorPicker::Layout::Of(rect);
    const Hsv picked = picker.hsv();
    const Rect& sq = layout.square;
    // Within one sixth of the hue circle the colour is linear in hue and in
    // saturation, so a band with its four corner colours is exact.
    const ImU32 white = ToImColor(Hsv{0.0f, 0.0f, picked.v}.ToColor());
    // Hue runs left to right and saturation falls from top to bottom. The lower corners are white
    // only at full brightness; at a brightness of 0.5 they are mid grey. On a square 120 wide,
    // band 1 covers pixels 20 to 40.
    for (int band = 0; band < 6; ++band) {
        const float h0 = static_cast<float>(band) / 6.0f;
        const float h1 = static_cast<float>(band + 1) / 6.0f;
        const float x0 = sq.x + sq.width * h0;
        const float x1 = sq.x + sq.width * h1;
        const ImU32 c0 = ToImColor(Hsv{h0, 1.0f, picked.v}.ToColor());
        const ImU32 c1 = ToImColor(Hsv{h1, 1.0f, picked.v}.ToColor());
        list->AddRectFilledMultiColor(ImVec2(x0, sq.y), ImVec2(x1, sq.yMax()), c0, c1, white, white);
    }
    const Rect& bar = layout.bar;
    // The bar shows the picked hue and saturation at full brightness on top, fading to black, so
    // the picked brightness itself doesn't change its colours.
    const ImU32 bright = ToImColor(Hsv{picked.h, picked.s, 1.0f}.ToColor());
    const ImU32 black = IM_COL32(0, 0, 0, 255);
    list->AddRectFilledMultiColor(ImVec2(bar.x, bar.y), ImVec2(bar.xMax(), bar.yMax()), bright, bright, black, black);
    const ImU32 frame = IM_COL32(20, 20, 24, 255);
    const float edge = std::max(1.0f, rect.height * 0.01f);
    list->AddRect(ImVec2(sq.x, sq.y), ImVec2(sq.xMax(), sq.yMax()), frame, 0.0f, 0, edge);
    list->AddRect(ImVec2(bar.x, bar.y), ImVec2(bar.xMax(), bar.yMax()), frame, 0.0f, 0, edge);

    // Markers: a ring round the picked hue and saturation, a notch on the bar.
    const Vector2 at = layout.SquarePoint(picked.h, picked.s);
    const float radius = std::max(4.0f, std::min(sq.width, sq.height) * 0.045f);
    // The disc shows the picked colour itself; the white ring and the dark one outside it keep it
    // visible on both dark and pale parts of the square.
    list->AddCircleFilled(ImVec2(at.x, at.y), radius, ToImColor(picked.ToColor()), 20);
    list->AddCircle(ImVec2(at.x, at.y), radius, IM_COL32(255, 255, 255, 255), 20, edge * 1.5f);
    list->AddCircle(ImVec2(at.x, at.y), radius + edge * 1.5f, frame, 20, edge);
    const float y = layout.BarY(picked.v);
    const float notch = std::max(3.0f, bar.height * 0.02f);
    // The notch sticks out of the bar by its own thickness on both sides: 4 pixels for a bar 200
    // high.
    list->AddRectFilled(ImVec2(bar.x - notch, y - notch * 0.5f), ImVec2(bar.xMax() + notch, y + notch * 0.5f),
                        IM_COL32(255, 255, 255, 255));
    list->AddRect(ImVec2(bar.x - notch, y - notch * 0.5f), ImVec2(bar.xMax() + notch, y + notch * 0.5f), frame, 0.0f, 0,
                  edge);
}

std::string UiDrawer::ButtonHint(const GameObject& label) {
    // The label a button was made with is its child "Text".
    if (label.name() != "Text") return "";
    // Only the direct parent counts, so a label at the root, or one nested deeper in the button,
    // gets no hint.
    const Transform* parent = label.transform()->parent();
    const Button* button = parent ? parent->gameObject()->GetComponent<Button>() : nullptr;
    return button ? button->hint() : "";
}

// Picks out labels by the same rule as ButtonHint. The result multiplies each run's alpha in
// DrawText, so runs with their own colour fade too.
float UiDrawer::LabelAlpha(const GameObject& label) {
    if (label.name() != "Text") return 1.0f;
    const Transform* parent = label.transform()->parent();
    const Button* button = parent ? parent->gameObject()->GetComponent<Button>() : nullptr;
    return button && !button->IsInteractable() ? 0.45f : 1.0f;
}

// Works in two passes, because a line's width and the block's height have to be known before
// aligned text can be placed: the first measures words into lines, the second positions and draws
// them.
void UiDrawer::DrawText(const Text& text, const Rect& rect, float pixelsPerUnit, const std::string& hint, float alpha) {
    struct Piece {
        ImFont* font;
        float size;
        ImU32 color;
        std::string text;
        float width;
    };
    // Lay the runs out word by word into lines that fit the rect.
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> lineWidths(1, 0.0f), lineHeights(1, 0.0f);
    std::vector<TextRun> withHint;
    if (!hint.empty()) {
        // The key or pad button, in bold after the label and a little smaller: "COMBO  T".
        withHint = text.Runs();
        // Copies the last run so the hint takes on its colour and size; a label with no runs lends
        // its font size instead.
        TextRun key = withHint.empty() ? TextRun{} : withHint.back();
        if (withHint.empty()) key.size = text.fontSize;
        // Whole-number arithmetic: size 24 gives 19. The floor of 1 keeps tiny labels from
        // reaching size 0.
        key.size = std::max(1, key.size * 4 / 5);
        key.text = " " + hint;
        key.bold = true;
        withHint.push_back(std::move(key));
    }
    for (const TextRun& run : hint.empty() ? text.Runs() : withHint) {
        ImFont* font = FontFor(run.bold, run.italic);
        const float size = static_cast<float>(run.size) * pixelsPerUnit;
        const ImU32 color = ToImColor(Color(run.color.r, run.color.g, run.color.b, run.color.a * alpha));
        std::size_t start = 0;
        while (start < run.text.size()) {
            // The new line starts at this run's height, so an empty line between two breaks still
            // takes up space.
            if (run.text[start] == '\n') {
                lines.emplace_back();
                lineWidths.push_back(0.0f);
                lineHeights.push_back(size);
                ++start;
                continue;
            }
            // A word keeps its trailing space, so \"Play now\" splits into \"Play \" and \"now\"
            // and the widths add up. At least one character is taken each time, so the loop ends.
            std::size_t end = run.text.find_first_of(" \n", start);
            if (end == std::string::npos)
                end = run.text.size();
            else if (run.text[end] == ' ')
                ++end;
            std::string word = run.text.substr(start, end - start);
            const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, word.c_str()).x;
            // A word wider than the rect stays on an empty line and overflows, as wrapping it
            // would gain nothing. The half pixel forgives rounding: in a rect 100 wide holding 60,
            // a word of 40.4 stays and one of 41 wraps.
            if (lineWidths.back() > 0.0f && lineWidths.back() + width > rect.width + 0.5f) {
                lines.emplace_back();
                lineWidths.push_back(0.0f);
                lineHeights.push_back(0.0f);
            }
            lines.back().push_back({font, size, color, std::move(word), width});
            lineWidths.back() += width;
            lineHeights.back() = std::max(lineHeights.back(), size);
            start = end;
        }
    }
    float total = 0.0f;
    for (float h : lineHeights) total += h;
    const int anchor = static_cast<int>(text.alignment);
    // Alignments count row by row through a 3 x 3 grid: 5 gives column 2 and row 1, so
    // right-aligned at mid height.
    const int column = anchor % 3, row = anchor / 3;
    // Text taller than the rect isn't cut here: it spills downwards from the top row, upwards from
    // the bottom row, and equally both ways from the middle.
    float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - total) * 0.5f : rect.yMax() - total;
    ImDrawList* list = drawList();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - lineWidths[i]) * 0.5f
                                : rect.xMax() - lineWidths[i];
        for (const Piece& piece : lines[i]) {
            // Smaller runs sit on the line's baseline.
            const float drop = (lineHeights[i] - piece.size) * 0.8f;
            list->AddText(piece.font, piece.size, ImVec2(std::round(x), std::round(y + drop)), piece.color,
                          piece.text.c_str());
            x += piece.width;
        }
        y += lineHeights[i];
    }
}

// The point is the text's upper left corner in pixels, and the colour is packed as by IM_COL32.
// There is no wrapping beyond line breaks in the text.
void UiDrawer::DrawLabel(const std::string& text, float x, float y, float pixelSize, unsigned color) const {
    drawList()->AddText(m_regular, pixelSize, ImVec2(x, y), color, text.c_str());
}

}  // namespace qv
