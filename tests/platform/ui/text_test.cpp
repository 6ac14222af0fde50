// Texts laid out in the real interface face: glyphs from the atlas, kerning,
// UTF-8, alignment inside the rectangle, metrics-based preferred sizes, and
// quads that are rebuilt only when something they show changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/resources.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "testing/allocation_counter.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using platform::Font;
using platform::Text;
using platform::TextAnchor;
using platform::TextQuad;

struct Box {
    // The box starts inside out, so the first quad replaces all four limits. With no quads it
    // stays inverted.
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
};

Box Bounds(const std::vector<TextQuad>& quads) {
    Box box;
    for (const TextQuad& quad : quads) {
        box.xMin = std::min(box.xMin, quad.min.x);
        box.yMin = std::min(box.yMin, quad.min.y);
        box.xMax = std::max(box.xMax, quad.max.x);
        box.yMax = std::max(box.yMax, quad.max.y);
    }
    return box;
}

class TextTest : public UiTest {
  protected:
    TextTest() {
        // The roots and the loader are in place before the default face is asked for. The tests
        // that need the face still check `font` for null first.
        platform::Resources::SetRoots({QT_GENERATED_ASSETS_DIR});
        platform::RegisterFontResourceLoader();
        font = Font::Default();
    }
    // The roots are static state that outlives the fixture, so they are emptied before the next
    // test.
    ~TextTest() override { platform::Resources::SetRoots({}); }

    // A text in a 600 x 200 rectangle centred on an unscaled canvas.
    Text& MakeText(const std::string& content, int size = 64,
                   TextAnchor anchor = TextAnchor::UpperLeft) {
        // Each call makes a canvas of its own, so a test can call this in a loop without
        // disturbing the texts it made earlier.
        platform::Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& rect =
            MakeRect("Label", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
        Text& text = rect.gameObject().AddComponent<Text>();
        text.set_fontSize(size);
        text.set_alignment(anchor);
        text.set_text(content);
        return text;
    }

    // This is the advance at the atlas size, unscaled. It can be compared directly with a text's
    // width at font size 64, where the scale is 1; other sizes need the factor size /
    // kAtlasEmPixels.
    float Advance(char32_t c) { return font->GetGlyph(c).advance; }

    Font* font = nullptr;
};

TEST_F(TextTest, TheFaceIsInstalledAndItsGlyphsAreInTheAtlas) {
    ASSERT_NE(font, nullptr) << "the build copies the face into the generated assets";
    ASSERT_NE(font->atlas(), nullptr);
    EXPECT_GT(font->ascent(), 0.0f);
    // The descent is measured from the baseline with up as positive, hence its negative sign.
    EXPECT_LT(font->descent(), 0.0f);
    const Font::Glyph& eight = font->GetGlyph(U'8');
    ASSERT_TRUE(eight.hasPicture);
    EXPECT_GT(eight.advance, 0.0f);
    // The picture's centre column is inked somewhere: an 8 crosses its middle.
    const int column = static_cast<int>((eight.uvMin.x + eight.uvMax.x) * 0.5f *
                                        static_cast<float>(Font::kAtlasWidth));
    // The uv corners are fractions of the atlas, so multiplying them by its size gives texel
    // columns and rows. The loop keeps the highest alpha found down the column.
    float ink = 0.0f;
    for (int row = static_cast<int>(eight.uvMin.y * Font::kAtlasHeight);
         row < static_cast<int>(eight.uvMax.y * Font::kAtlasHeight); ++row) {
        ink = std::max(ink, font->atlas()->GetPixel(column, row).a);
    }
    // One almost fully covered texel is enough, which keeps the check independent of the exact
    // outline of the 8.
    EXPECT_GT(ink, 0.9f);
    // Blanks advance the pen and draw nothing.
    EXPECT_FALSE(font->GetGlyph(U' ').hasPicture);
    EXPECT_GT(font->GetGlyph(U' ').advance, 0.0f);
}

TEST_F(TextTest, CharactersOutsideAsciiAreRasterisedOnFirstUse) {
    ASSERT_NE(font, nullptr);
    const std::uint32_t before = font->atlas()->updateCount();
    Text& text = MakeText("\xC3\xA9t\xC3\xA9");  // "été": three characters, five bytes
    EXPECT_EQ(text.quads().size(), 3u);
    // The é is not among the glyphs prepared beforehand, so showing it has to write to the atlas
    // and raise its update count.
    EXPECT_GT(font->atlas()->updateCount(), before);
    const std::uint32_t after = font->atlas()->updateCount();
    // The quads change from three to one, yet the only glyph needed is already in the atlas, so
    // the update count must stand still.
    text.set_text("\xC3\xA9");
    EXPECT_EQ(text.quads().size(), 1u);
    EXPECT_EQ(font->atlas()->updateCount(), after) << "a glyph is rasterised once";
}

TEST_F(TextTest, Utf8Decoding) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // Each malformed piece gives its own U+FFFD, and decoding resumes at the next byte. For E2 28
    // A1, E2 needs a continuation byte but 28 is not one, so E2 is replaced, 28 is read as '(' and
    // the stray A1 is replaced too. C0 AF would give 2F and ED A0 80 would give D800 by plain bit
    // arithmetic; both are refused, byte by byte.
    const std::vector<Case> cases = {
        {"A1", {U'A', U'1'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},  // cut short
        {"\x80"
         "A",
         {0xFFFD, U'A'}},                            // a stray continuation byte
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},    // broken in the middle
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // `NextCodepoint` moves `at` past the bytes it used. It must advance by at least one even
        // on a bad byte, or this loop would not end.
        for (std::size_t at = 0; at < c.bytes.size();) {
            decoded.push_back(platform::NextCodepoint(c.bytes, at));
        }
        EXPECT_EQ(decoded, c.expected) << "bytes of length " << c.bytes.size();
    }
}

TEST_F(TextTest, KerningMovesThePen) {
    ASSERT_NE(font, nullptr);
    // Find pairs that the face kerns; a display face kerns at least some of these.
    int kerned = 0;
    for (const char* pair : {"AV", "VA", "To", "Te", "LT", "Yo", "AT", "TA", "Av", "P,", "F."}) {
        const float kern = font->Kerning(font->GetGlyph(static_cast<unsigned char>(pair[0])),
                                         font->GetGlyph(static_cast<unsigned char>(pair[1])));
        // A pair without kerning says nothing about the pen, so it is skipped; the count checked
        // after the loop makes sure that at least one pair was tested.
        if (kern == 0.0f) {
            continue;
        }
        ++kerned;
        Text& text = MakeText(pair, 64);
        const float expected = Advance(static_cast<unsigned char>(pair[0])) +
                               Advance(static_cast<unsigned char>(pair[1])) + kern;
        EXPECT_NEAR(text.preferredWidth(), expected, 1e-3f) << pair;
        // The second glyph's picture moves with the kerning too.
        const std::vector<TextQuad>& quads = text.quads();
        ASSERT_EQ(quads.size(), 2u);
        const Font::Glyph& second = font->GetGlyph(static_cast<unsigned char>(pair[1]));
        // The text is aligned to the upper left, so the pen starts at the rectangle's left edge, x
        // = -300. The second picture begins after the first advance plus the kerning, shifted by
        // its own left bearing `boxMin.x`.
        EXPECT_NEAR(quads[1].min.x - (-300.0f),
                    Advance(static_cast<unsigned char>(pair[0])) + kern + second.boxMin.x, 1e-3f)
            << pair;
    }
    EXPECT_GT(kerned, 0) << "the face kerns none of the usual pairs";
}

TEST_F(TextTest, PreferredSizesComeFromTheMetrics) {
    ASSERT_NE(font, nullptr);
    Text& text = MakeText("12", 64);
    EXPECT_NEAR(
        text.preferredWidth(),
        Advance(U'1') + Advance(U'2') + font->Kerning(font->GetGlyph(U'1'), font->GetGlyph(U'2')),
        1e-3f);
    EXPECT_NEAR(text.preferredHeight(), font->lineHeight(), 1e-3f);
    // Twice the size, twice the extent; the longest line counts; lines stack.
    text.set_fontSize(128);
    // The width of "12" at size 128 is kept as the reference for the text with several lines
    // below.
    const float wide = text.preferredWidth();
    text.set_text("1\n12\n");
    EXPECT_NEAR(text.preferredWidth(), wide, 1e-3f);
    // The final newline opens a third, blank line that counts towards the height. The factor 2 is
    // the scale 128 / 64.
    EXPECT_NEAR(text.preferredHeight(), 3.0f * font->lineHeight() * 2.0f, 1e-3f);
    text.set_text("");
    EXPECT_EQ(text.preferredWidth(), 0.0f);
    EXPECT_EQ(text.preferredHeight(), 0.0f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    ASSERT_NE(font, nullptr);
    // The rectangle spans x -300..300 and y -100..100.
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0},
        {TextAnchor::UpperRight, 2, 0},   {TextAnchor::MiddleLeft, 0, 1},
        {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2},
        {TextAnchor::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        Text& text = MakeText("HH", 48, c.anchor);
        // This is the width the pen covers, side bearings included, not the width of the ink; the
        // alignment works on this block.
        const float width = text.preferredWidth();
        const float height = text.preferredHeight();
        const float scale = 48.0f / Font::kAtlasEmPixels;
        const Box box = Bounds(text.quads());
        // With a width of 70, the pen would start at -300, -35 or 230 for left, centre and right.
        const float penLeft = c.column == 0   ? -300.0f
                              : c.column == 1 ? -width * 0.5f
                                              : 300.0f - width;
        // With a height of 60, the top of the block would lie at 100, 30 or -40 for upper, middle
        // and lower.
        const float top = c.row == 0 ? 100.0f : c.row == 1 ? height * 0.5f : -100.0f + height;
        // The first baseline lies one scaled ascent below the top of the block, and the glyph
        // boxes are measured from it.
        const float baseline = top - font->ascent() * scale;
        const Font::Glyph& h = font->GetGlyph(U'H');
        // The left limit comes from the first H alone, while the two equal letters share the
        // vertical limits checked below.
        EXPECT_NEAR(box.xMin, penLeft + h.boxMin.x * scale, 1e-3f) << static_cast<int>(c.anchor);
        // An H stands on the baseline and reaches its cap height above it.
        EXPECT_NEAR(box.yMin, baseline + h.boxMin.y * scale, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(box.yMax, baseline + h.boxMax.y * scale, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, QuadsAreRebuiltOnlyWhenWhatTheyShowChanges) {
    ASSERT_NE(font, nullptr);
    Text& text = MakeText("3/5");
    ASSERT_EQ(text.quads().size(), 3u);
    const std::uint32_t built = text.quadsVersion();
    EXPECT_EQ(text.quads()[0].color.a, 1.0f);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool rebuilds;
    };
    // The steps build on each other, each compared with the version left by the one before. "The
    // same colour" is therefore only a repeat because it directly follows "the colour"; reordering
    // the steps changes which of them should rebuild.
    const std::vector<Step> steps = {
        {"nothing", [] {}, false},
        {"the same string", [&] { text.set_text("3/5"); }, false},
        {"another string", [&] { text.set_text("2/5"); }, true},
        {"the size", [&] { text.set_fontSize(80); }, true},
        {"the colour",
         [&] {
             text.set_color({1, 0, 0, 0.5f});
         },
         true},
        {"the same colour",
         [&] {
             text.set_color({1, 0, 0, 0.5f});
         },
         false},
        {"the alignment", [&] { text.set_alignment(TextAnchor::LowerRight); }, true},
        {"the rectangle",
         [&] {
             text.rectTransform()->set_sizeDelta({500, 200});
         },
         true},
        {"a frame", [&] { Frame(); }, false},
    };
    std::uint32_t version = built;
    for (const Step& step : steps) {
        step.change();
        // The quads are read before the version is, so a rebuild that is put off until the next
        // read is counted for the step that caused it.
        text.quads();
        EXPECT_EQ(text.quadsVersion() != version, step.rebuilds) << step.what;
        version = text.quadsVersion();
    }
    // The colour set midway must survive the later rebuilds for the alignment and the rectangle.
    EXPECT_EQ(text.quads()[0].color.r, 1.0f);
    EXPECT_EQ(text.quads()[0].color.a, 0.5f);
}

TEST_F(TextTest, ReadingAnUnchangedTextEveryFrameAllocatesNothing) {
    ASSERT_NE(font, nullptr);
    Text& text = MakeText("04:59");
    // The first read and two frames get the one-time work done before counting starts.
    text.quads();
    Frame(2);
    testing_support::StartCountingAllocations();
    std::size_t drawn = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        drawn += text.quads().size();
        // Rewriting the same short string is no change either.
        text.set_text("04:59");
    }
    // A new string of the same length reuses the quads' storage.
    text.set_text("04:58");
    // Reading here brings the rebuild for the new string into the counted stretch.
    drawn += text.quads().size();
    testing_support::StopCountingAllocations();
    EXPECT_EQ(testing_support::CountedAllocations(), 0);
    // Thirty reads in the loop and one after it, with five glyphs each, make 155 quads, which
    // shows that the text was really laid out while nothing was allocated.
    EXPECT_EQ(drawn, 31u * 5u);
}

TEST_F(TextTest, WithoutAnyFaceTheTextStillMeasures) {
    // The fixture has already set the roots, so they are emptied before the text is made and it
    // finds no face.
    platform::Resources::SetRoots({});
    Text& text = MakeText("ab\nc", 20);
    EXPECT_EQ(text.font(), nullptr);
    EXPECT_TRUE(text.quads().empty());
    // Without a face, each character counts as half the font size: the longer line "ab" gives 2 *
    // 10 = 20. Each line is one font size high, so two lines give 40.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 20.0f);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 40.0f);
}

}  // namespace
}  // namespace ui_test
