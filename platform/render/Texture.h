#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace qv {

enum class TextureWrap { Repeat, Clamp, Mirror };
enum class TextureFilter { Point, Bilinear, Trilinear };

/// Where a texture's pixels come from. Pixels: made in code and held here. File: an
/// image the desktop program decodes (platform code never decodes images). Text: a
/// string the desktop program bakes with its font. RenderTarget: drawn by a camera.
enum class TextureSource { Pixels, File, Text, RenderTarget };

/// What a text texture shows; the desktop program turns it into pixels.
struct TextureText {
    std::string text;
    /// Glyph height in pixels.
    int fontSize = 32;
    Color color = Color::White();
    Color background = Color::Clear();
};

/// An image as data: size, RGBA8 pixels (row 0 is the bottom row, as OpenGL reads
/// them), sampling settings, and where the pixels come from. Every change bumps
/// `version()` so the desktop program re-uploads only what changed. File and text
/// textures start with no pixels; the desktop program fills them with SetPixels
/// once it has decoded or baked them.
class Texture {
public:
    /// Largest width or height accepted; bigger requests are clamped (logged).
    static constexpr int kMaxSize = 8192;

    explicit Texture(std::string name = "Texture") : m_name(std::move(name)) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Solid(int width, int height, Color color);
    /// From `bottom` at row 0 to `top` at the last row; `horizontal` goes left to right instead.
    static std::shared_ptr<Texture> Gradient(int width, int height, Color bottom, Color top, bool horizontal = false);
    /// Squares of `cell` pixels, `a` in the bottom-left one.
    static std::shared_ptr<Texture> Checker(int width, int height, int cell, Color a, Color b);
    static std::shared_ptr<Texture> Text(TextureText text);
    /// An image file (PNG) for the desktop program to load; the path is kept as given.
    static std::shared_ptr<Texture> FromFile(std::string path);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    TextureSource source() const { return m_source; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// width x height pixels, or empty while a file or text texture waits for its pixels.
    const std::vector<Color32>& pixels() const { return m_pixels; }
    const std::string& filePath() const { return m_filePath; }
    const TextureText& text() const { return m_text; }
    /// Changes the string of a text texture (drops its baked pixels).
    void SetText(TextureText text);

    /// Clear black outside the image.
    Color32 GetPixel(int x, int y) const;
    /// Ignored outside the image.
    void SetPixel(int x, int y, Color32 c);
    /// Replaces size and pixels; refused (logged) when the count is not width x height.
    bool SetPixels(int width, int height, std::vector<Color32> pixels);

    TextureWrap wrap() const { return m_wrap; }
    void SetWrap(TextureWrap wrap);
    TextureFilter filter() const { return m_filter; }
    void SetFilter(TextureFilter filter);

    std::uint64_t version() const { return m_version; }

protected:
    void Touch() { ++m_version; }
    /// Clamps a requested size to 1..kMaxSize, logging what was asked.
    static int ClampSize(int size, const std::string& name);
    void Allocate(int width, int height);

    std::string m_name;
    TextureSource m_source = TextureSource::Pixels;
    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
    std::string m_filePath;
    TextureText m_text;
    TextureWrap m_wrap = TextureWrap::Repeat;
    TextureFilter m_filter = TextureFilter::Bilinear;
    std::uint64_t m_version = 1;
};

}  // namespace qv
