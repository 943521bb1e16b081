/*
 * Creates textures and keeps their size, pixels and version in step. Solid, Gradient and Checker
 * write the pixels directly through Allocate, while Text and FromFile only record a source and
 * wait for SetPixels. Later changes to pixels, text or sampling end in Touch, which is how a
 * reader of the version learns of them.
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace qv {

int Texture::ClampSize(int size, const std::string& name) {
    if (size >= 1 && size <= kMaxSize) return size;
    const int clamped = std::clamp(size, 1, kMaxSize);
    Log::Warning("texture '" + name + "': size " + std::to_string(size) + " is outside 1.." + std::to_string(kMaxSize) +
                 "; using " + std::to_string(clamped));
    return clamped;
}

void Texture::Allocate(int width, int height) {
    m_width = ClampSize(width, m_name);
    m_height = ClampSize(height, m_name);
    // Uses the clamped members, not the arguments, so the count agrees with the stored size. The
    // casts widen before multiplying.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), Color32{});
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
    auto t = std::make_shared<Texture>("Solid");
    t->Allocate(width, height);
    std::fill(t->m_pixels.begin(), t->m_pixels.end(), color.ToColor32());
    return t;
}

std::shared_ptr<Texture> Texture::Gradient(int width, int height, Color bottom, Color top, bool horizontal) {
    auto t = std::make_shared<Texture>("Gradient");
    t->Allocate(width, height);
    const int steps = horizontal ? t->m_width : t->m_height;
    for (int y = 0; y < t->m_height; ++y) {
        for (int x = 0; x < t->m_width; ++x) {
            const int i = horizontal ? x : y;
            // Dividing by steps - 1 lets the last step reach `top` exactly: five rows give 0,
            // 0.25, 0.5, 0.75 and 1. A single row would divide by zero, so it takes `bottom`.
            const float f = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.0f;
            t->m_pixels[static_cast<std::size_t>(y * t->m_width + x)] = Color::Lerp(bottom, top, f).ToColor32();
        }
    }
    return t;
}

std::shared_ptr<Texture> Texture::Checker(int width, int height, int cell, Color a, Color b) {
    auto t = std::make_shared<Texture>("Checker");
    t->Allocate(width, height);
    // A cell of 0 would divide by zero in the loop.
    cell = std::max(cell, 1);
    const Color32 ca = a.ToColor32();
    const Color32 cb = b.ToColor32();
    for (int y = 0; y < t->m_height; ++y) {
        for (int x = 0; x < t->m_width; ++x) {
            // With cell 2, pixel (3, 0) sums 1 + 0, odd, and gets `b`; pixel (3, 2) sums 1 + 1,
            // even, and gets `a`.
            const bool first = ((x / cell) + (y / cell)) % 2 == 0;
            t->m_pixels[static_cast<std::size_t>(y * t->m_width + x)] = first ? ca : cb;
        }
    }
    return t;
}

std::shared_ptr<Texture> Texture::Text(TextureText text) {
    auto t = std::make_shared<Texture>("Text");
    t->m_source = TextureSource::Text;
    t->m_text = std::move(text);
    t->m_text.fontSize = std::clamp(t->m_text.fontSize, 1, 512);
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(std::string path) {
    // The path is copied into the name here, so this must come before the move below.
    auto t = std::make_shared<Texture>(path);
    t->m_source = TextureSource::File;
    t->m_filePath = std::move(path);
    return t;
}

void Texture::SetText(TextureText text) {
    if (m_source != TextureSource::Text) {
        Log::Warning("texture '" + m_name + "' is not a text texture; make one with Texture::Text");
        return;
    }
    text.fontSize = std::clamp(text.fontSize, 1, 512);
    m_text = std::move(text);
    // Pixels and size are dropped together; until SetPixels is called, GetPixel returns clear
    // black and SetPixel does nothing.
    m_pixels.clear();
    m_width = m_height = 0;
    Touch();
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return Color32{0, 0, 0, 0};
    return m_pixels[static_cast<std::size_t>(y * m_width + x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return;
    m_pixels[static_cast<std::size_t>(y * m_width + x)] = c;
    // The version rises once per pixel written, even for an unchanged colour; SetPixels replaces
    // the whole image with one bump.
    Touch();
}

bool Texture::SetPixels(int width, int height, std::vector<Color32> pixels) {
    // The range is tested first, so a negative size never reaches the unsigned product. A size
    // over the limit is refused here, not clamped, because a clamped size would no longer fit the
    // pixel count.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::Warning("texture '" + m_name + "': " + std::to_string(pixels.size()) + " pixels do not make a " +
                     std::to_string(width) + " x " + std::to_string(height) + " image; pixels kept as they were");
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    Touch();
    return true;
}

void Texture::SetWrap(TextureWrap wrap) {
    m_wrap = wrap;
    Touch();
}

void Texture::SetFilter(TextureFilter filter) {
    m_filter = filter;
    Touch();
}

}  // namespace qv
