#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// Scripts and commands name their numbers in the form std::from_chars reads, the whole
// word or nothing, on every build.
TEST(NumberTextTest, FloatsAreReadAsTheWholeWordInFromCharsForm) {
    struct Case {
        std::string_view text;
        bool read;
        float value;
    };
    const Case cases[] = {
        {"0.5", true, 0.5f}, {"-1.25", true, -1.25f}, {"2e3", true, 2000.0f}, {".5", true, 0.5f},
        {"7", true, 7.0f},   {"1E-2", true, 0.01f},   {"", false, 0},         {"-", false, 0},
        {"+1", false, 0},    {" 1", false, 0},        {"1 ", false, 0},       {"0x10", false, 0},
        {"1.5x", false, 0},  {"abc", false, 0},       {"1e999", false, 0},    {"--1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        float value = -99.0f;
        EXPECT_EQ(platform::ReadWholeNumber(c.text, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : -99.0f) << "a refused word leaves the value alone";
    }
    float infinite = 0.0f;
    ASSERT_TRUE(platform::ReadWholeNumber("inf", infinite));
    EXPECT_TRUE(std::isinf(infinite));
    // Read only up to its terminator, not past the end of the view.
    double part = 0.0;
    ASSERT_TRUE(platform::ReadWholeNumber(std::string_view("2.5e1", 3), part));
    EXPECT_EQ(part, 2.5);
}

TEST(NumberTextTest, IntegersAreReadAsTheWholeWord) {
    std::int64_t big = 0;
    EXPECT_TRUE(platform::ReadWholeNumber("315537897599", big));
    EXPECT_EQ(big, 315537897599);
    int small = 3;
    EXPECT_FALSE(platform::ReadWholeNumber("1.5", small));
    EXPECT_FALSE(platform::ReadWholeNumber("99999999999", small));
    EXPECT_EQ(small, 3);
}

}  // namespace
