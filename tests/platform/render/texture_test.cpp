/*
 * Checks how textures store, sample, encode and load pixels, from single writes up to PNG files
 * found through Resources. Most of the 2D tests start from a small picture with a different colour
 * in each corner, so that a swapped row or column shows up. The loader test writes a PNG to a
 * temporary folder, makes that folder the resource root and loads the file both as a texture and
 * as a sprite. It unloads the global resources before and after, so nothing leaks between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/resources.h"
#include "platform/render/resource_loaders.h"
#include "platform/render/sprite.h"
#include "platform/render/texture2d.h"
#include "platform/render/texture3d.h"
#include "testing/near.h"

namespace {

using testing_support::ExpectNear;
constexpr float kColorTolerance = 1e-5f;

using platform::Color;
using platform::Texture2D;
using platform::TextureFormat;
using platform::TextureWrapMode;

// Lower row black and red, upper row green and blue.
std::unique_ptr<Texture2D> MakeCorners(TextureFormat format = TextureFormat::RGBAFloat) {
    // Float pixels by default, so that blends compare within the tolerance; an 8-bit format would
    // round the stored values.
    auto texture = std::make_unique<Texture2D>(2, 2, format, false);
    texture->SetPixel(0, 0, Color::black());
    texture->SetPixel(1, 0, Color::red());
    texture->SetPixel(0, 1, Color::green());
    texture->SetPixel(1, 1, Color::blue());
    return texture;
}

TEST(Texture2DTest, BilinearSamplesBetweenPixelCentresAndWraps) {
    const std::unique_ptr<Texture2D> made = MakeCorners();
    Texture2D& texture = *made;
    texture.set_wrapMode(TextureWrapMode::Clamp);
    struct Sample {
        float u, v;
        Color expected;
    };
    // Two pixels across put the centres at 0.25 and 0.75, and a coordinate u lies at u * 2 - 0.5
    // in pixels. So 0.375 gives 0.25, a quarter of the way from black to red.
    const Sample clamped[] = {
        {0.25f, 0.25f, Color::black()},               // a pixel centre
        {0.5f, 0.25f, Color(0.5f, 0, 0, 1)},          // between the lower two
        {0.5f, 0.5f, Color(0.25f, 0.25f, 0.25f, 1)},  // the middle
        {0.0f, 0.0f, Color::black()},                 // a corner clamps
        {1.0f, 0.75f, Color::blue()},                 // the far edge clamps
        {0.375f, 0.25f, Color(0.25f, 0, 0, 1)},       // a quarter of the way
    };
    for (const Sample& sample : clamped) {
        SCOPED_TRACE(testing::Message() << sample.u << ", " << sample.v);
        ExpectNear(texture.GetPixelBilinear(sample.u, sample.v), sample.expected, kColorTolerance);
    }
    // Repeating, the lower-left corner blends all four pixels.
    texture.set_wrapMode(TextureWrapMode::Repeat);
    ExpectNear(texture.GetPixelBilinear(0.0f, 0.0f), Color(0.25f, 0.25f, 0.25f, 1),
               kColorTolerance);
    // Repeating turns -0.25 into 0.75, the centre of the right column, so the lower row gives pure
    // red.
    ExpectNear(texture.GetPixelBilinear(-0.25f, 0.25f), Color::red(), kColorTolerance);
}

TEST(Texture2DTest, EightBitFormatsRoundWhatIsWritten) {
    Texture2D texture(1, 1, TextureFormat::RGBA32);
    // Values are clamped to 0..1 and rounded to the nearest of 255 steps: 0.5 is 127.5 and becomes
    // 128, 0.3 is 76.5 and becomes 77. Truncating would give 127 and 76.
    texture.SetPixel(0, 0, Color(0.5f, 2.0f, -1.0f, 0.3f));
    ExpectNear(texture.GetPixel(0, 0), Color(128 / 255.0f, 1, 0, 77 / 255.0f), kColorTolerance);
    Texture2D opaque(1, 1, TextureFormat::RGB24);
    opaque.SetPixel(0, 0, Color(0.1f, 0.2f, 0.3f, 0.0f));
    // The format stores no alpha, so the 0 written is lost and the pixel reads back opaque.
    EXPECT_FLOAT_EQ(1.0f, opaque.GetPixel(0, 0).a);
    // Writes outside the picture go nowhere.
    texture.SetPixel(1, 0, Color::white());
    EXPECT_EQ(1u, texture.GetPixels().size());
}

TEST(Texture2DTest, PngRoundTripKeepsPixelsAndTheBottomRow) {
    const std::unique_ptr<Texture2D> made = MakeCorners(TextureFormat::RGBA32);
    Texture2D& source = *made;
    // Gives one pixel a partial alpha, so the round trip covers that channel too.
    source.SetPixel(1, 1, Color(0.2f, 0.4f, 0.6f, 0.5f));
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // The first two bytes of the PNG signature.
    EXPECT_EQ(0x89, png[0]);
    EXPECT_EQ('P', png[1]);

    // Starts empty to show that LoadImage takes the size from the picture.
    Texture2D decoded(0, 0);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(2, decoded.width());
    ASSERT_EQ(2, decoded.height());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // PNG stores the top row first while row 0 here is the bottom one, so a flip missing
            // on one side would swap the rows. The comparison is with the stored pixel, which is
            // already rounded to 8 bits.
            ExpectNear(decoded.GetPixel(x, y), source.GetPixel(x, y), kColorTolerance);
        }
    }
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4};
    // Bytes that are no picture are refused, and the earlier picture keeps its size.
    EXPECT_FALSE(decoded.LoadImage(garbage));
    EXPECT_EQ(2, decoded.width());

    // Without alpha the picture stays opaque.
    Texture2D rgbBack(0, 0);
    ASSERT_TRUE(rgbBack.LoadImage(MakeCorners(TextureFormat::RGB24)->EncodeToPNG()));
    ExpectNear(rgbBack.GetPixel(1, 0), Color::red(), kColorTolerance);
}

TEST(Texture3DTest, PixelsAreAddressedBySliceRowAndColumn) {
    platform::Texture3D volume(2, 2, 2);
    volume.SetPixel(1, 0, 1, Color::red());
    // The index is x + width * (y + height * z): 1 + 2 * (0 + 2 * 1) = 5.
    EXPECT_EQ(Color::red(), volume.pixels()[5]);
    EXPECT_EQ(Color::red(), volume.GetPixel(1, 0, 1));
    // Three colours cannot fill eight pixels, so the call must leave the volume as it was.
    std::vector<Color> wrongSize(3, Color::white());
    volume.SetPixels(wrongSize);
    EXPECT_EQ(Color::red(), volume.GetPixel(1, 0, 1));
}

TEST(TextureLoaderTest, PngsLoadAsTexturesAndWholePictureSprites) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "qt_render_loader_test";
    std::filesystem::create_directories(root / "UI" / "Screenshot");
    Texture2D picture(4, 2);
    picture.SetPixel(3, 1, Color::red());
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "UI" / "Screenshot" / "7.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    platform::Resources::UnloadAll();
    platform::Resources::SetRoots({root});
    platform::RegisterRenderResourceLoaders();
    // The resource path is relative to the root and has no extension.
    Texture2D* texture = platform::Resources::Load<Texture2D>("UI/Screenshot/7");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(4, texture->width());
    EXPECT_EQ(Color::red(), texture->GetPixel(3, 1));

    // The same path gives a sprite when that type is asked for. It covers the whole 4 by 2
    // picture, with the pivot at its centre in pixels, (2, 1).
    platform::Sprite* sprite = platform::Resources::Load<platform::Sprite>("UI/Screenshot/7");
    ASSERT_NE(nullptr, sprite);
    ASSERT_NE(nullptr, sprite->texture());
    EXPECT_EQ(platform::Rect(0, 0, 4, 2), sprite->rect());
    EXPECT_EQ(platform::Vector2(2, 1), sprite->pivot());
    EXPECT_EQ(nullptr, platform::Resources::Load<platform::Sprite>("UI/Screenshot/8"));
    // Frees the texture and the sprite, so neither pointer may be used from here on.
    platform::Resources::UnloadAll();
    std::filesystem::remove_all(root);
}

}  // namespace
