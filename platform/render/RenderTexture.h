#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace qv {

/// A texture a camera draws into (the map cameras); UI images show it like any
/// other texture. It holds no pixels here: the desktop program owns the GPU image
/// and recreates it when `version()` changes.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");

    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "RenderTexture") {
        return std::make_shared<RenderTexture>(width, height, std::move(name));
    }

    /// Bits of the depth buffer: 0 (none), 16 or 24.
    int depthBits() const { return m_depthBits; }
    void SetDepthBits(int bits);
    /// Changes the size; clamped to 1..kMaxSize.
    void SetSize(int width, int height);

private:
    int m_depthBits = 24;
};

}  // namespace qv
