#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/ui/UiGlRenderer.h"

struct ImDrawList;
struct ImFont;

namespace qv {

class GameObject;
struct LayoutFrame;
struct Rect;
class Text;
class Image;
class ColorPicker;

/// Draws every active screen-space canvas of the UI model with ImGui's draw lists:
/// images (plain, tinted by their button's state, filled, or showing a texture
/// found by sprite name), labels with rich-text runs in DejaVu fonts, and
/// everything below masks clipped to the mask's rect. Sliders and scroll views are
/// built of such images and masks, so they draw as track, fill and knob, and as a
/// clipped window onto their content; the button in keyboard or gamepad focus gets a
/// bright frame. Owns the ImGui context and the renderer that draws it.
class UiDrawer {
public:
    UiDrawer() = default;
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    /// Loads the fonts and starts the backend; false with `error` when it can't.
    bool Init(std::string& error);
    /// Opens an ImGui frame for a drawable of `width` x `height` pixels.
    void BeginFrame(int width, int height, float deltaSeconds);
    /// Adds the canvases to the frame; `overlay` (the on-screen sticks) is added in
    /// their order, after the canvases of `overlayOrder` and below, before those above.
    void DrawCanvases(const std::function<void()>& overlay = {}, int overlayOrder = 0);
    /// Renders what the frame holds (canvases, sticks, overlay) into the current framebuffer.
    void EndFrame();

    ImDrawList* drawList() const;
    ImFont* regularFont() const { return m_regular; }
    ImFont* boldFont() const { return m_bold ? m_bold : m_regular; }
    /// Finds the GL texture an image's sprite name stands for (0: none, the image draws as a plain rect).
    using SpriteLookup = std::function<unsigned(const std::string& sprite)>;
    void SetSpriteLookup(SpriteLookup lookup) { m_spriteLookup = std::move(lookup); }
    /// Draws `text` in a box, for widgets that are not part of the UI model.
    void DrawLabel(const std::string& text, float x, float y, float pixelSize, unsigned color) const;

private:
    void DrawObject(const GameObject& object, const LayoutFrame& frame);
    void DrawImage(const Image& image, const Rect& rect);
    /// The palette square (six hue bands, each shading from full colour at the top to
    /// white), the brightness bar and the two markers.
    void DrawColorPicker(const ColorPicker& picker, const Rect& rect);
    void DrawText(const Text& text, const Rect& rect, float pixelsPerUnit, const std::string& hint, float alpha);
    /// The frame round the button that keyboard or gamepad navigation has in focus.
    void DrawFocus();
    /// The key hint to draw after a label: its button's, for a button's own "Text" label.
    static std::string ButtonHint(const GameObject& label);
    /// How opaque a label draws: faded for the own "Text" label of a button that can't be used.
    static float LabelAlpha(const GameObject& label);
    ImFont* FontFor(bool bold, bool italic) const;

    /// Set once Init has succeeded.
    std::unique_ptr<UiGlRenderer> m_renderer;
    ImFont* m_regular = nullptr;
    ImFont* m_bold = nullptr;
    ImFont* m_italic = nullptr;
    ImFont* m_boldItalic = nullptr;
    float m_width = 0.0f;
    float m_height = 0.0f;
    SpriteLookup m_spriteLookup;
    std::set<std::string> m_missingSprites;
};

}  // namespace qv
