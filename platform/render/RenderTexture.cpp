/*
 * Describes a camera's drawing target by size and depth bits alone. Each setter brings the request
 * into range, stores it and calls Touch, even when the value is the same as before.
 */
#include "platform/render/RenderTexture.h"

#include "platform/services/Log.h"

namespace qv {

RenderTexture::RenderTexture(int width, int height, std::string name) : Texture(std::move(name)) {
    m_source = TextureSource::RenderTarget;
    // The base constructor has already set m_name, so it can be passed on here.
    m_width = ClampSize(width, m_name);
    m_height = ClampSize(height, m_name);
}

void RenderTexture::SetDepthBits(int bits) {
    if (bits != 0 && bits != 16 && bits != 24) {
        Log::Warning("render texture '" + m_name + "': depth of " + std::to_string(bits) +
                     " bits is not 0, 16 or 24; using 24");
        bits = 24;
    }
    m_depthBits = bits;
    Touch();
}

void RenderTexture::SetSize(int width, int height) {
    m_width = ClampSize(width, m_name);
    m_height = ClampSize(height, m_name);
    Touch();
}

}  // namespace qv
