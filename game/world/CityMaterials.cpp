/*
 * Generates the city's textures in code and wraps them in one set of shared materials. The texture
 * helpers fill a pixel array from a seeded random stream, and the material helpers combine such a
 * texture with a colour and a gloss or glow. Create calls them with constant seeds and then sets
 * draw distances and render queues on the materials themselves. Those settings therefore apply to
 * whatever uses the material, which is why some looks exist twice with different distances.
 */
#include "game/world/CityMaterials.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/RandomStream.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace qv {
namespace {

// Pixels along one window cell, so a facade is 4 x 16 = 64 pixels square. The window edges passed
// to FacadeTexture are counted in these pixels, from 0 to 16.
constexpr int kCellPixels = 16;

// Scales the brightness and caps each channel at 1, because factors above 1 are normal here: glass
// blue 0.6 in a bright window becomes 0.6 * 1.9 * 1.08 = 1.23 and is stored as 1. Nothing guards
// the lower end, so factors must not be negative.
Color32 Shade(Color c, float f) {
    return Color(std::fmin(1.0f, c.r * f), std::fmin(1.0f, c.g * f), std::fmin(1.0f, c.b * f), 1.0f).ToColor32();
}

/// A facade of kWindowCells x kWindowCells windows. The wall is near white (the
/// building's tint colours it); each window gets its own glass shade (blinds,
/// lights, reflections) so a street of identical textures does not read as a tile.
std::shared_ptr<Texture> FacadeTexture(const std::string& name, int windowLeft, int windowRight, int windowBottom,
                                       int windowTop, Color wall, Color glass, std::uint32_t seed) {
    const int size = kCellPixels * CityMaterials::kWindowCells;
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
    RandomStream rng(seed);
    for (int cy = 0; cy < CityMaterials::kWindowCells; ++cy) {
        for (int cx = 0; cx < CityMaterials::kWindowCells; ++cx) {
            const float pick = rng.Value();
            // About 15 in 100 windows are bright, 20 are dark and the rest stay near the plain
            // glass colour. The shade is drawn once per cell, outside the pixel loops, so a window
            // keeps one tone.
            const float shade = pick < 0.15f ? 1.9f : (pick < 0.35f ? 0.65f : rng.Range(0.85f, 1.15f));
            for (int y = 0; y < kCellPixels; ++y) {
                for (int x = 0; x < kCellPixels; ++x) {
                    // Left and bottom are inclusive, right and top exclusive: 3 to 13 by 5 to 14
                    // gives a window 10 pixels wide and 9 high.
                    const bool inWindow = x >= windowLeft && x < windowRight && y >= windowBottom && y < windowTop;
                    // The sill is the single row under the glass, one pixel longer than the window
                    // at both ends. It needs windowBottom to be at least 1 to show.
                    const bool sill = y == windowBottom - 1 && x >= windowLeft - 1 && x <= windowRight;
                    Color32 c = Shade(wall, sill ? 0.8f : 1.0f);
                    // The upper part of the pane is a little lighter. With edges 5 and 14 the
                    // middle is 9, so rows 10 to 13 get 1.08 and rows 5 to 9 get 0.95.
                    if (inWindow) c = Shade(glass, shade * (y > (windowBottom + windowTop) / 2 ? 1.08f : 0.95f));
                    // Row by row across the whole texture: cell (1, 2) starts at pixel column 16,
                    // row 32, which is index 32 * 64 + 16 = 2064.
                    pixels[static_cast<std::size_t>((cy * kCellPixels + y) * size + cx * kCellPixels + x)] = c;
                }
            }
        }
    }
    auto texture = std::make_shared<Texture>(name);
    texture->SetPixels(size, size, std::move(pixels));
    texture->SetWrap(TextureWrap::Repeat);
    texture->SetFilter(TextureFilter::Trilinear);
    return texture;
}

/// Small square slabs with darker joints.
std::shared_ptr<Texture> PavingTexture(const std::string& name, Color joint, Color slab, std::uint32_t seed) {
    constexpr int kSize = 32;
    std::vector<Color32> pixels(kSize * kSize);
    RandomStream rng(seed);
    // One shade for each of the 4 x 4 slabs, drawn up front so that a slab is uniform.
    std::vector<float> slabShade(16);
    for (float& s : slabShade) s = rng.Range(0.92f, 1.06f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // A joint lies only on the low edges of a slab. The high edges are closed by the next
            // slab, or by the next repeat of the texture, so joints stay one pixel wide across the
            // seam.
            const bool isJoint = x % 8 == 0 || y % 8 == 0;
            // Pixel (10, 20) belongs to slab column 1, row 2, which is entry 2 * 4 + 1 = 9.
            const float shade = slabShade[static_cast<std::size_t>((y / 8) * 4 + x / 8)];
            pixels[static_cast<std::size_t>(y * kSize + x)] = isJoint ? joint.ToColor32() : Shade(slab, shade);
        }
    }
    auto texture = std::make_shared<Texture>(name);
    texture->SetPixels(kSize, kSize, std::move(pixels));
    texture->SetFilter(TextureFilter::Trilinear);
    return texture;
}

/// Fine noise around `base` (asphalt grain, grass, sand).
std::shared_ptr<Texture> NoiseTexture(const std::string& name, Color base, float amount, std::uint32_t seed) {
    constexpr int kSize = 32;
    std::vector<Color32> pixels(kSize * kSize);
    RandomStream rng(seed);
    // One factor for all three channels, so the grain varies brightness rather than hue. A base of
    // 0.9 with amount 0.12 gives 0.79 to 1.0, the top being capped by Shade.
    for (Color32& p : pixels) p = Shade(base, 1.0f + rng.Range(-amount, amount));
    auto texture = std::make_shared<Texture>(name);
    texture->SetPixels(kSize, kSize, std::move(pixels));
    // Far away, faint grain sampled without mip levels still reads as grain, and software GL
    // skips the level of detail for every pixel (the road covers half the screen).
    texture->SetFilter(TextureFilter::Bilinear);
    return texture;
}

// Without a texture the material keeps the plain colour, which suits paint, water and the props
// that are coloured per vertex.
std::shared_ptr<Material> Lit(const std::string& name, Color color, float gloss,
                              std::shared_ptr<Texture> texture = {}) {
    auto m = Material::Create(ShaderKind::Standard, name);
    m->SetColor(color);
    m->SetFloat("_Glossiness", gloss);
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

// Most of the colour goes into emission and only 30% into the lit surface, so lamps and signals
// look nearly the same by day and by night.
std::shared_ptr<Material> Glow(const std::string& name, Color color) {
    auto m = Material::Create(ShaderKind::Standard, name);
    m->SetColor(Color(color.r * 0.3f, color.g * 0.3f, color.b * 0.3f));
    m->SetColor("_EmissionColor", Color(color.r * 0.9f, color.g * 0.9f, color.b * 0.9f));
    return m;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// planner draws tint indices from 0 to 7; the length here and its kTintCount must change together.
const std::array<Color, 8>& CityMaterials::WallTints() {
    static const std::array<Color, 8> tints = {
        Color(0.86f, 0.82f, 0.74f), Color(0.78f, 0.76f, 0.72f), Color(0.9f, 0.88f, 0.84f), Color(0.74f, 0.62f, 0.5f),
        Color(0.66f, 0.7f, 0.72f),  Color(0.82f, 0.72f, 0.6f),  Color(0.7f, 0.52f, 0.44f), Color(0.6f, 0.62f, 0.6f),
    };
    return tints;
}

// The same length as the wall palette, so one index from 0 to 7 fits both.
const std::array<Color, 8>& CityMaterials::GlassTints() {
    static const std::array<Color, 8> tints = {
        Color(0.7f, 0.82f, 0.92f), Color(0.62f, 0.76f, 0.8f), Color(0.8f, 0.86f, 0.9f),  Color(0.72f, 0.7f, 0.62f),
        Color(0.6f, 0.72f, 0.86f), Color(0.78f, 0.8f, 0.76f), Color(0.66f, 0.8f, 0.78f), Color(0.84f, 0.84f, 0.86f),
    };
    return tints;
}

// Vertex colours and material colours multiply with the textures, so most textures are kept near
// white and leave the hue to the material or the building.
CityMaterials CityMaterials::Create() {
    CityMaterials m;
    m.concrete = Lit(
        "CityConcrete", Color::White(), 0.1f,
        FacadeTexture("CityConcreteFacade", 3, 13, 5, 14, Color(0.96f, 0.96f, 0.95f), Color(0.3f, 0.36f, 0.44f), 11));
    m.brick =
        Lit("CityBrick", Color(0.95f, 0.85f, 0.8f), 0.05f,
            FacadeTexture("CityBrickFacade", 5, 11, 4, 13, Color(0.82f, 0.55f, 0.45f), Color(0.26f, 0.3f, 0.34f), 23));
    m.glass =
        Lit("CityGlass", Color::White(), 0.6f,
            FacadeTexture("CityGlassFacade", 1, 16, 3, 16, Color(0.85f, 0.87f, 0.9f), Color(0.36f, 0.48f, 0.6f), 37));
    const Color roofColor(0.5f, 0.5f, 0.52f);
    m.roof = Lit("CityRoof", roofColor, 0.05f, NoiseTexture("CityRoofGrain", Color(0.9f, 0.9f, 0.9f), 0.08f, 5));
    // A separate material because the draw distance belongs to the material and the large roof
    // surfaces must stay visible farther out. It borrows the roof's texture, so the roof has to be
    // made first.
    m.roofEdge = Lit("CityRoofEdge", roofColor, 0.05f, m.roof->mainTexture());
    m.roofEdge->SetDrawDistance(kRoofDetailDrawDistance);
    m.pavement = Lit("CityPavement", Color(0.74f, 0.73f, 0.7f), 0.05f,
                     PavingTexture("CityPaving", Color(0.55f, 0.55f, 0.55f), Color(0.95f, 0.95f, 0.95f), 7));
    m.plaza = Lit("CityPlaza", Color(0.82f, 0.74f, 0.64f), 0.05f,
                  PavingTexture("CityPlazaPaving", Color(0.6f, 0.55f, 0.5f), Color(0.95f, 0.95f, 0.95f), 9));
    m.asphalt = Lit("CityAsphalt", Color(0.33f, 0.33f, 0.35f), 0.15f,
                    NoiseTexture("CityAsphaltGrain", Color(0.9f, 0.9f, 0.9f), 0.12f, 13));
    m.paint = Lit("CityRoadPaint", Color(0.92f, 0.92f, 0.9f), 0.1f);
    m.paint->SetDrawDistance(kPaintDrawDistance);
    m.grass = Lit("CityGrass", Color(0.36f, 0.56f, 0.26f), 0.02f,
                  NoiseTexture("CityGrassGrain", Color(0.9f, 0.9f, 0.9f), 0.15f, 17));
    // Grass is the land under the whole city and the parks' lawns: always the lowest layer.
    // Drawn after the opaque things on it, its hidden pixels (most of the land lies under
    // roads and blocks) fail the depth test instead of being shaded first.
    m.grass->SetRenderQueue(Material::kQueueGeometry + 50);
    m.sand = Lit("CitySand", Color(0.86f, 0.78f, 0.58f), 0.02f,
                 NoiseTexture("CitySandGrain", Color(0.9f, 0.9f, 0.9f), 0.08f, 19));
    m.water = Lit("CityWater", Color(0.1f, 0.27f, 0.38f), 0.35f);
    // The sea runs on under the land: after the land, for the same reason.
    m.water->SetRenderQueue(Material::kQueueGeometry + 60);
    m.stone = Lit("CityQuayStone", Color(0.58f, 0.56f, 0.52f), 0.05f,
                  PavingTexture("CityQuayBlocks", Color(0.45f, 0.44f, 0.42f), Color(0.95f, 0.95f, 0.95f), 29));
    m.props = Lit("CityProps", Color::White(), 0.2f);
    m.props->SetDrawDistance(kFarPropDrawDistance);
    m.lampGlow = Glow("CityLampGlow", Color(1.0f, 0.93f, 0.75f));
    m.signalRed = Glow("CitySignalRed", Color(1.0f, 0.12f, 0.08f));
    m.signalYellow = Glow("CitySignalYellow", Color(1.0f, 0.75f, 0.1f));
    m.signalGreen = Glow("CitySignalGreen", Color(0.15f, 1.0f, 0.35f));
    m.roofProps = Lit("CityRoofProps", Color::White(), 0.2f);
    m.roofProps->SetDrawDistance(kRoofDetailDrawDistance);
    m.streetProps = Lit("CityStreetProps", Color::White(), 0.2f);
    // The list holds copies of the pointers, not of the materials, so the distance reaches the
    // members of m. The loop has to follow their creation.
    for (const auto& street : {m.streetProps, m.lampGlow, m.signalRed, m.signalYellow, m.signalGreen}) {
        street->SetDrawDistance(kStreetPropDrawDistance);
    }
    return m;
}

// A new material needs an entry here and a larger array size in the header. Raising only the size
// would leave a null pointer at the end.
std::array<std::shared_ptr<Material>, 20> CityMaterials::All() const {
    return {concrete, brick, glass, roof,        pavement, plaza,     asphalt,  paint,     grass,        sand,
            water,    stone, props, streetProps, roofEdge, roofProps, lampGlow, signalRed, signalYellow, signalGreen};
}

}  // namespace qv
