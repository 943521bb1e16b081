/*
 * Checks what textures hold and report, without drawing anything. Textures built in code have
 * their pixels at once, while one made from a file starts empty and takes both pixels and size
 * from SetPixels. A change shows in the version number: accepted pixels or a resized render target
 * raise it, a refused upload leaves it alone.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

TEST(RenderTexture, MadeInCodeWithRowZeroAtTheBottom) {
    auto solid = Texture::Solid(3, 2, Color::Red());
    EXPECT_EQ(solid->pixels().size(), 6u);
    EXPECT_EQ(solid->GetPixel(2, 1), Color::Red().ToColor32());

    // The blend runs over height - 1 steps, so both end rows get the exact end colours: with 3
    // rows, row 1 lies 1 / 2 = 0.5 of the way.
    auto gradient = Texture::Gradient(1, 3, Color::Black(), Color::White());
    EXPECT_EQ(gradient->GetPixel(0, 0), Color::Black().ToColor32());
    EXPECT_EQ(gradient->GetPixel(0, 1), Color(0.5f, 0.5f, 0.5f).ToColor32());
    EXPECT_EQ(gradient->GetPixel(0, 2), Color::White().ToColor32());
    auto across = Texture::Gradient(2, 1, Color::Black(), Color::White(), true);
    EXPECT_EQ(across->GetPixel(1, 0), Color::White().ToColor32());

    auto checker = Texture::Checker(4, 4, 2, Color::White(), Color::Black());
    // With cells of 2 texels, (2, 0) falls in cell (1, 0), whose odd sum gives the second colour;
    // (2, 2) falls in cell (1, 1), whose even sum gives the first again.
    EXPECT_EQ(checker->GetPixel(0, 0), Color::White().ToColor32());
    EXPECT_EQ(checker->GetPixel(2, 0), Color::Black().ToColor32());
    EXPECT_EQ(checker->GetPixel(2, 2), Color::White().ToColor32());
    EXPECT_EQ(checker->GetPixel(9, 9), Color32(0, 0, 0, 0)) << "outside reads clear";
}

TEST(RenderTexture, FileAndTextTexturesWaitForTheDesktopProgramsPixels) {
    // Kept messages outlive a test, so they are dropped here; otherwise an older one could satisfy
    // the Contains check below.
    Log::ClearKept();
    auto file = Texture::FromFile("game/assets/skins/hero0.png");
    EXPECT_EQ(file->source(), TextureSource::File);
    EXPECT_EQ(file->filePath(), "game/assets/skins/hero0.png");
    EXPECT_TRUE(file->pixels().empty());
    const auto v = file->version();
    EXPECT_FALSE(file->SetPixels(2, 2, std::vector<Color32>(3))) << "3 pixels are not 2 x 2";
    EXPECT_EQ(file->version(), v);
    EXPECT_TRUE(Log::Contains("2 x 2"));
    EXPECT_TRUE(file->SetPixels(2, 1, {Color32(1, 2, 3), Color32(4, 5, 6)}));
    EXPECT_GT(file->version(), v);
    EXPECT_EQ(file->width(), 2);

    auto label = Texture::Text({"MISSION 3", 48, Color::Yellow(), Color::Clear()});
    EXPECT_EQ(label->text().text, "MISSION 3");
    EXPECT_EQ(label->text().fontSize, 48);
    ASSERT_TRUE(label->SetPixels(1, 1, {Color32()}));
    label->SetText({"MISSION 4"});
    EXPECT_TRUE(label->pixels().empty()) << "a new string needs baking again";
    EXPECT_EQ(label->width(), 0);
}

TEST(RenderTexture, SizesAreClampedAndRenderTargetsKeepTheirSize) {
    Log::ClearKept();
    // Each side is clamped on its own: 100000 comes down to the maximum and 0 goes up to 1.
    auto huge = Texture::Solid(100000, 0, Color::White());
    EXPECT_EQ(huge->width(), Texture::kMaxSize);
    EXPECT_EQ(huge->height(), 1);
    EXPECT_TRUE(Log::Contains("100000"));

    auto map = RenderTexture::Create(256, 128, "MiniMap");
    EXPECT_EQ(map->source(), TextureSource::RenderTarget);
    EXPECT_EQ(map->width(), 256);
    EXPECT_EQ(map->height(), 128);
    EXPECT_TRUE(map->pixels().empty());
    const auto v = map->version();
    map->SetSize(512, 512);
    EXPECT_GT(map->version(), v);
    map->SetDepthBits(7);
    EXPECT_EQ(map->depthBits(), 24);
}

}  // namespace
}  // namespace qv
