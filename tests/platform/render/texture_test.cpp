/*
 * Checks how textures store, filter and encode their pixels, and how picture files become textures
 * and sprites. Pixel (0, 0) is the lower left throughout, and most tests start from a small
 * picture whose four corners differ in colour, so a flipped row or a swapped column shows. Colours
 * are mostly compared with a tolerance, since filtering and 8-bit storage both round. The last
 * test takes the whole path: it encodes a picture, writes it to disk and loads it through the
 * shared resource registry.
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
// Far below one 8-bit step (1/255, about 0.004), so a value rounded to the wrong byte still fails.
constexpr float kColorTolerance = 1e-5f;

using platform::Color;
using platform::Texture2D;
using platform::TextureFormat;
using platform::TextureWrapMode;

// Lower row black and red, upper row green and blue.
std::unique_ptr<Texture2D> MakeCorners(TextureFormat format = TextureFormat::RGBAFloat) {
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
    // With two pixels across, a coordinate u falls at u * 2 - 0.5 in pixels, which puts the
    // centres at 0.25 and 0.75. For u = 0.375 that gives 0.25, a quarter of the way from black to
    // red.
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
    // Here the position is -0.5 on both axes, halfway between the first pixel and the one wrapped
    // round from the far side, so all four colours weigh a quarter each.
    ExpectNear(texture.GetPixelBilinear(0.0f, 0.0f), Color(0.25f, 0.25f, 0.25f, 1),
               kColorTolerance);
    // -0.25 * 2 - 0.5 is -1, which wraps to column 1, while v = 0.25 is the centre of the lower
    // row: exactly red.
    ExpectNear(texture.GetPixelBilinear(-0.25f, 0.25f), Color::red(), kColorTolerance);
}

TEST(Texture2DTest, EightBitFormatsRoundWhatIsWritten) {
    Texture2D texture(1, 1, TextureFormat::RGBA32);
    // Out-of-range channels are clamped to 0 and 1. The others round to the nearest byte: 0.5 *
    // 255 = 127.5 becomes 128, and 0.3 * 255 = 76.5 becomes 77.
    texture.SetPixel(0, 0, Color(0.5f, 2.0f, -1.0f, 0.3f));
    ExpectNear(texture.GetPixel(0, 0), Color(128 / 255.0f, 1, 0, 77 / 255.0f), kColorTolerance);
    Texture2D opaque(1, 1, TextureFormat::RGB24);
    opaque.SetPixel(0, 0, Color(0.1f, 0.2f, 0.3f, 0.0f));
    // The format stores no alpha, so the 0 written above is dropped and the pixel reads as opaque.
    EXPECT_FLOAT_EQ(1.0f, opaque.GetPixel(0, 0).a);
    // Writes outside the picture go nowhere.
    texture.SetPixel(1, 0, Color::white());
    EXPECT_EQ(1u, texture.GetPixels().size());
}

TEST(Texture2DTest, PngRoundTripKeepsPixelsAndTheBottomRow) {
    const std::unique_ptr<Texture2D> made = MakeCorners(TextureFormat::RGBA32);
    Texture2D& source = *made;
    // A half-transparent colour shows that alpha survives the round trip as well.
    source.SetPixel(1, 1, Color(0.2f, 0.4f, 0.6f, 0.5f));
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(0x89, png[0]);
    EXPECT_EQ('P', png[1]);

    // Starts with no size at all, so the dimensions checked below must come from the PNG.
    Texture2D decoded(0, 0);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(2, decoded.width());
    ASSERT_EQ(2, decoded.height());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // PNG stores its top row first while row 0 here is the bottom one, so a flip missing
            // on just one side would swap the rows.
            ExpectNear(decoded.GetPixel(x, y), source.GetPixel(x, y), kColorTolerance);
        }
    }
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4};
    EXPECT_FALSE(decoded.LoadImage(garbage));
    // A failed decode leaves the earlier picture's size in place.
    EXPECT_EQ(2, decoded.width());

    // Without alpha the picture stays opaque.
    Texture2D rgbBack(0, 0);
    ASSERT_TRUE(rgbBack.LoadImage(MakeCorners(TextureFormat::RGB24)->EncodeToPNG()));
    ExpectNear(rgbBack.GetPixel(1, 0), Color::red(), kColorTolerance);
}

// An 8-bit picture keeps its bytes, not a float colour a pixel: a level photograph is
// half a megabyte so, and would be two at 16 bytes a pixel.
TEST(Texture2DTest, PixelsAreKeptAtTheSizeOfTheirFormat) {
    struct Case {
        TextureFormat format;
        // Zero marks the float format, which keeps no bytes and holds its pixels as colours
        // instead.
        std::size_t bytesPerPixel;
        Color written;
        Color readBack;
    };
    // These channels fall on whole bytes, for example 0.2 * 255 = 51, so the expected values
    // involve no rounding to the nearest.
    const Color colour(0.2f, 0.4f, 0.6f, 0.8f);
    const Color rounded(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f);
    const Case cases[] = {
        {TextureFormat::Alpha8, 1, colour, Color(0, 0, 0, rounded.a)},
        {TextureFormat::RGB24, 3, colour, Color(rounded.r, rounded.g, rounded.b, 1)},
        {TextureFormat::RGBA32, 4, colour, rounded},
        {TextureFormat::ARGB32, 4, colour, rounded},
        {TextureFormat::RGBAFloat, 0, Color(2.0f, -1.0f, 0.3f, 0.5f),
         Color(2.0f, -1.0f, 0.3f, 0.5f)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(test.format));
        Texture2D texture(3, 2, test.format, false);
        // Six pixels with no padding between rows: RGB24 takes 18 bytes, RGBA32 takes 24.
        EXPECT_EQ(6 * test.bytesPerPixel, texture.pixelBytes().size());
        EXPECT_EQ(test.bytesPerPixel == 0 ? 6u : 0u, texture.pixelColors().size());
        texture.SetPixel(2, 1, test.written);
        ExpectNear(texture.GetPixel(2, 1), test.readBack, kColorTolerance);
        // Pixels run row by row from the bottom, so (2, 1) in a picture three wide is index 1 * 3
        // + 2 = 5.
        ExpectNear(texture.GetPixels()[5], test.readBack, kColorTolerance);
        // The rest stays transparent black, which an opaque format reads as opaque.
        ExpectNear(texture.GetPixel(0, 0),
                   test.format == TextureFormat::RGB24 ? Color::black() : Color::clear(),
                   kColorTolerance);
    }
    // A decoded picture is RGBA bytes, row 0 at the bottom, as the GPU takes them.
    Texture2D decoded(0, 0);
    ASSERT_TRUE(decoded.LoadImage(MakeCorners(TextureFormat::RGBA32)->EncodeToPNG()));
    const std::vector<std::uint8_t> bytes(decoded.pixelBytes().begin(), decoded.pixelBytes().end());
    const std::vector<std::uint8_t> expected{0, 0,   0, 255, 255, 0, 0,   255,
                                             0, 255, 0, 255, 0,   0, 255, 255};
    EXPECT_EQ(expected, bytes);
    EXPECT_TRUE(decoded.pixelColors().empty());
    // No longer readable, it keeps nothing on the CPU.
    decoded.Apply(false, true);
    EXPECT_TRUE(decoded.pixelBytes().empty());
    // Reading is still allowed once the pixels are gone, and gives opaque black.
    EXPECT_EQ(Color::black(), decoded.GetPixel(0, 0));
}

TEST(Texture3DTest, PixelsAreAddressedBySliceRowAndColumn) {
    platform::Texture3D volume(2, 2, 2);
    volume.SetPixel(1, 0, 1, Color::red());
    // The index is z * 4 + y * 2 + x, so (1, 0, 1) lands at 4 + 0 + 1 = 5.
    EXPECT_EQ(Color::red(), volume.pixels()[5]);
    EXPECT_EQ(Color::red(), volume.GetPixel(1, 0, 1));
    std::vector<Color> wrongSize(3, Color::white());
    // Three colours cannot fill eight pixels, so the call is ignored and the red one stays.
    volume.SetPixels(wrongSize);
    EXPECT_EQ(Color::red(), volume.GetPixel(1, 0, 1));
}

TEST(TextureLoaderTest, PngsLoadAsTexturesAndWholePictureSprites) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "qt_render_loader_test";
    // Accepts folders that already exist, so remains of a run that stopped early do no harm.
    std::filesystem::create_directories(root / "UI" / "Screenshot");
    // Wider than tall, so exchanged dimensions would show in the size, rectangle and pivot checks.
    Texture2D picture(4, 2);
    picture.SetPixel(3, 1, Color::red());
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before anything loads it.
    std::ofstream(root / "UI" / "Screenshot" / "7.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // The registry is shared by the whole process, so it is emptied first to keep earlier loads
    // from answering here.
    platform::Resources::UnloadAll();
    platform::Resources::SetRoots({root});
    platform::RegisterRenderResourceLoaders();
    // The path is relative to the root and has no extension; the loader finds 7.png.
    Texture2D* texture = platform::Resources::Load<Texture2D>("UI/Screenshot/7");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(4, texture->width());
    EXPECT_EQ(Color::red(), texture->GetPixel(3, 1));

    // The same path yields another object when another type is asked for.
    platform::Sprite* sprite = platform::Resources::Load<platform::Sprite>("UI/Screenshot/7");
    ASSERT_NE(nullptr, sprite);
    ASSERT_NE(nullptr, sprite->texture());
    EXPECT_EQ(platform::Rect(0, 0, 4, 2), sprite->rect());
    // The pivot is in pixels: the middle of a 4 by 2 picture.
    EXPECT_EQ(platform::Vector2(2, 1), sprite->pivot());
    EXPECT_EQ(nullptr, platform::Resources::Load<platform::Sprite>("UI/Screenshot/8"));
    // The pointers obtained above are not used after this point.
    platform::Resources::UnloadAll();
    std::filesystem::remove_all(root);
}

}  // namespace
