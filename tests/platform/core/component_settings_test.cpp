/*
 * Checks how ComponentSettings turns the JSON values of a component into typed ones. Three
 * outcomes are kept apart: a well-typed value is read silently, a missing key gives the fallback
 * silently, and an ill-typed value gives the fallback with one warning. References to objects are
 * paths walked from the root of a small tree that the fixture builds. LogCapture stands beside
 * nearly every read, because whether a line is logged is part of what is tested.
 */
#include "platform/core/component_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"

namespace {

using platform::Color;
using platform::ComponentSettings;
using platform::GameObject;
using platform::Json;
using platform::LogLevel;
using platform::Quaternion;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using testing_support::LogCapture;

// Has no file behind it here; it is the source name that each warning must quote.
constexpr const char* kSource = "UI/Panel.json";

// Panel
//   Stars
//     Star0
//     Star1
class ComponentSettingsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        panel = GameObject::Create("Panel");
        stars = Attach("Stars", *panel);
        star0 = Attach("Star0", *stars);
        star1 = Attach("Star1", *stars);
    }

    static GameObject* Attach(const std::string& name, GameObject& parent) {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }

    // The settings belong to Star1 while paths start at Panel. Keeping the two apart shows that
    // warnings name the owner and that references are not resolved from it. Callers hold the JSON
    // in a local that outlives the settings.
    ComponentSettings Settings(const Json& values) const {
        return ComponentSettings(values, *star1, *panel, kSource);
    }

    GameObject* panel = nullptr;
    GameObject* stars = nullptr;
    GameObject* star0 = nullptr;
    GameObject* star1 = nullptr;
};

TEST_F(ComponentSettingsTest, ReadsWellTypedValues) {
    const Json values = Json::parse(R"({
        "flag": true, "count": 3, "wholeDouble": 4.0, "speed": 1.25, "title": "Level",
        "size": [2, 3], "offset": [1, 2, 3], "tint": [0.1, 0.2, 0.3, 0.4],
        "turn": [0, 90, 0],
        "hex": "#FF8000", "hexAlpha": "#00FF0080", "rgb": [0.5, 0.25, 1], "rgba": [1, 0, 0, 0.5],
        "area": [10, 20, 30, 40], "areaObject": { "x": 1, "y": 2, "width": 3, "height": 4 },
        "weights": [0.5, 1, 2], "names": ["a", "b"]
    })");
    LogCapture log;
    const ComponentSettings settings = Settings(values);

    EXPECT_TRUE(settings.Has("flag"));
    EXPECT_FALSE(settings.Has("nothing"));
    EXPECT_TRUE(settings.Bool("flag"));
    EXPECT_EQ(settings.Int("count"), 3);
    // Written as 4.0 in the JSON, but accepted as an integer because it has no fraction; 2.5 is
    // refused in the ill-typed cases.
    EXPECT_EQ(settings.Int("wholeDouble"), 4);
    EXPECT_FLOAT_EQ(settings.Float("speed"), 1.25f);
    EXPECT_FLOAT_EQ(settings.Float("count"), 3.0f);
    EXPECT_EQ(settings.String("title"), "Level");
    EXPECT_EQ(settings.Vec2("size"), Vector2(2, 3));
    EXPECT_EQ(settings.Vec3("offset"), Vector3(1, 2, 3));
    EXPECT_EQ(settings.Vec4("tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    // Compared by the angle between the two rotations, which allows for rounding and does not
    // depend on the sign of the quaternion.
    EXPECT_LT(Quaternion::Angle(settings.Rotation("turn"), Quaternion::Euler(0, 90, 0)), 0.01f);

    // Each channel is two hex digits divided by 255, so the 80 in the middle is 128 / 255, about
    // 0.502. Without a fourth pair alpha is 1, and the same holds for a list of three numbers.
    const Color hex = settings.ColorValue("hex");
    EXPECT_FLOAT_EQ(hex.r, 1.0f);
    EXPECT_FLOAT_EQ(hex.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(hex.b, 0.0f);
    EXPECT_FLOAT_EQ(hex.a, 1.0f);
    EXPECT_EQ(settings.ColorValue("hexAlpha"), Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(settings.ColorValue("rgb"), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(settings.ColorValue("rgba"), Color(1, 0, 0, 0.5f));

    // A list holds x, y, width and height in that order, the same four values that the object form
    // names.
    EXPECT_EQ(settings.RectValue("area"), Rect(10, 20, 30, 40));
    EXPECT_EQ(settings.RectValue("areaObject"), Rect(1, 2, 3, 4));
    EXPECT_EQ(settings.Floats("weights"), (std::vector<float>{0.5f, 1, 2}));
    EXPECT_EQ(settings.Strings("names"), (std::vector<std::string>{"a", "b"}));
    // The capture began before the settings were made, so this covers their construction as well
    // as each read above.
    EXPECT_TRUE(log.lines().empty());
}

// An absent key is normal and must not log. Where the call passes no fallback, a colour reads as
// white, a reference as null and a list as empty.
TEST_F(ComponentSettingsTest, MissingKeysGiveTheFallbackSilently) {
    const Json values = Json::object();
    LogCapture log;
    const ComponentSettings settings = Settings(values);

    EXPECT_TRUE(settings.Bool("flag", true));
    EXPECT_EQ(settings.Int("count", 7), 7);
    EXPECT_FLOAT_EQ(settings.Float("speed", 1.5f), 1.5f);
    EXPECT_EQ(settings.String("title", "fallback"), "fallback");
    EXPECT_EQ(settings.Vec3("offset", {1, 1, 1}), Vector3(1, 1, 1));
    EXPECT_EQ(settings.ColorValue("tint"), Color::white());
    EXPECT_EQ(settings.RectValue("area", {0, 0, 1, 1}), Rect(0, 0, 1, 1));
    EXPECT_TRUE(settings.Floats("weights").empty());
    EXPECT_TRUE(settings.Strings("names").empty());
    EXPECT_EQ(settings.Object("target"), nullptr);
    EXPECT_TRUE(settings.Objects("targets").empty());
    EXPECT_TRUE(log.lines().empty());
}

// Each value is stored under the key "v" and read as a type it does not fit. The read must give
// the fallback and log exactly one warning that names the source, the owning object and the key.
TEST_F(ComponentSettingsTest, IllTypedValuesGiveTheFallbackWithAWarning) {
    struct Case {
        const char* value;
        std::function<bool(const ComponentSettings&)> readsFallback;
    };
    // The fallbacks differ from what a lenient reader would return, such as 7 against 3 for the
    // string "3". The two Bool cases are the exception: reading "yes" or 1 as true would give the
    // same result, so there the warning count decides. The value 1e12 is whole but too large for a
    // 32-bit int.
    const std::vector<Case> cases = {
        {R"("yes")", [](const auto& s) { return s.Bool("v", true); }},
        {"1", [](const auto& s) { return s.Bool("v", true); }},
        {"2.5", [](const auto& s) { return s.Int("v", 7) == 7; }},
        {R"("3")", [](const auto& s) { return s.Int("v", 7) == 7; }},
        {"1e12", [](const auto& s) { return s.Int("v", 7) == 7; }},
        {R"("fast")", [](const auto& s) { return s.Float("v", 1.5f) == 1.5f; }},
        {"5", [](const auto& s) { return s.String("v", "fb") == "fb"; }},
        {"[1, 2]",
         [](const auto& s) {
             return s.Vec3("v", {9, 9, 9}) == Vector3(9, 9, 9);
         }},
        {R"([1, "a", 3])",
         [](const auto& s) {
             // One bad element discards the whole vector; the good 1 and 3 are not mixed with the
             // fallback.
             return s.Vec3("v", {9, 9, 9}) == Vector3(9, 9, 9);
         }},
        {R"({"x": 1, "y": 2})",
         [](const auto& s) {
             // Naming x and y works for a rectangle but not for a vector, which has to be a list.
             return s.Vec2("v", {4, 4}) == Vector2(4, 4);
         }},
        {"[1, 2, 3]", [](const auto& s) { return s.Vec4("v") == Vector4(); }},
        {"[0, 90]", [](const auto& s) { return s.Rotation("v") == Quaternion::identity(); }},
        {R"("#GG0000")", [](const auto& s) { return s.ColorValue("v") == Color::white(); }},
        {R"("red")", [](const auto& s) { return s.ColorValue("v") == Color::white(); }},
        {R"("#FFF")", [](const auto& s) { return s.ColorValue("v") == Color::white(); }},
        {"[1, 0]", [](const auto& s) { return s.ColorValue("v") == Color::white(); }},
        {"[1, 2, 3]", [](const auto& s) { return s.RectValue("v") == Rect(); }},
        {R"({"x": 1, "y": 2, "width": 3})",
         [](const auto& s) { return s.RectValue("v") == Rect(); }},
        {R"([1, "x"])", [](const auto& s) { return s.Floats("v").empty(); }},
        {"3", [](const auto& s) { return s.Floats("v").empty(); }},
        {R"(["a", 1])", [](const auto& s) { return s.Strings("v").empty(); }},
        {"5", [](const auto& s) { return s.Object("v") == nullptr; }},
        {R"("Stars/Missing")", [](const auto& s) { return s.Object("v") == nullptr; }},
        {R"("Stars")", [](const auto& s) { return s.Objects("v").empty(); }},
    };
    for (const Case& c : cases) {
        // A list holding one pair of a string and a value becomes a JSON object, here {"v":
        // value}.
        const Json values = {{"v", Json::parse(c.value)}};
        // Made anew for each case, so that the count below covers this read alone.
        LogCapture log;
        const ComponentSettings settings = Settings(values);
        EXPECT_TRUE(c.readsFallback(settings)) << c.value;
        // Must stop the test on failure, since the first line is read next and an empty log has
        // none.
        ASSERT_EQ(log.lines().size(), 1u) << c.value;
        const std::string& line = log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning) << c.value;
        EXPECT_NE(line.find(kSource), std::string::npos) << line;
        // The owner's name is looked for with its quotes, as is the key below.
        EXPECT_NE(line.find("\"Star1\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"v\""), std::string::npos) << line;
    }
}

// An empty path and "." both mean the root itself. A JSON null is a deliberate "no object", so it
// reads as null without a warning, unlike a path that finds nothing.
TEST_F(ComponentSettingsTest, ReferencesArePathsFromTheTemplateRoot) {
    const Json values = Json::parse(R"({
        "root": "", "dot": ".", "star": "Stars/Star1", "none": null,
        "slots": ["Stars/Star0", "Nope", null, "Stars/Star1"]
    })");
    LogCapture log;
    const ComponentSettings settings = Settings(values);

    EXPECT_EQ(settings.Object("root"), panel);
    EXPECT_EQ(settings.Object("dot"), panel);
    EXPECT_EQ(settings.Object("star"), star1);
    // Follows the same path as Object, then returns the component of the requested type on the
    // object found.
    EXPECT_EQ(settings.ComponentOf<platform::Transform>("star"), &star1->transform());
    EXPECT_EQ(settings.Object("none"), nullptr);
    EXPECT_TRUE(log.lines().empty());

    // A list keeps its length: a path that leads nowhere reads as null in its place.
    EXPECT_EQ(settings.Objects("slots"),
              (std::vector<GameObject*>{star0, nullptr, nullptr, star1}));
    // Two of the four slots are null, but only "Nope" is reported; the slot written as null stays
    // silent.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Nope"), std::string::npos);
}

TEST_F(ComponentSettingsTest, FindByPathWalksChildNames) {
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // The root's own name is not part of a path. A leading "./" and a trailing slash change
    // nothing.
    const std::vector<Case> cases = {
        {"", panel},
        {".", panel},
        {"Stars", stars},
        {"Stars/Star0", star0},
        {"./Stars/Star1", star1},
        {"Stars/", stars},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComponentSettings::FindByPath(*panel, c.path), c.expected) << c.path;
    }
    // These must not be found: "Star0" is a grandchild, so names are not searched for at depth;
    // "Panel" is the root's own name; "Stars/Star2" has no such child; and the last path goes on
    // below a leaf.
    for (const char* nowhere : {"Star0", "Panel", "Stars/Star2", "Stars/Star0/Deeper"}) {
        EXPECT_EQ(ComponentSettings::FindByPath(*panel, nowhere), nullptr) << nowhere;
    }
}

}  // namespace
