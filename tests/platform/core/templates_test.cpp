/*
 * Instantiates object trees from JSON templates, live objects and inline descriptions, then checks
 * structure, placement, references and wake order. Each test writes its JSON into a temporary
 * assets folder, loads it through Resources and instantiates the result. Probe components named in
 * the JSON record what they were configured with and append to a static event list, so a test can
 * see both the settings and the order of calls. The fixture points Resources at the folder before
 * a test and unloads everything after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/temp_assets.h"
#include "platform/core/template_probe.h"
#include "testing/engine_fixture.h"
#include "testing/log_capture.h"
#include "testing/near.h"

namespace {

using testing_support::ExpectNear;

using core_resources_test::Probe;
using core_resources_test::ProbeEvents;
using core_resources_test::TempAssets;
using platform::GameObject;
using platform::GameObjectTemplate;
using platform::Json;
using platform::LogLevel;
using platform::Quaternion;
using platform::Resources;
using platform::Vector3;
using testing_support::LogCapture;
using Events = std::vector<std::string>;

// The path starts below parent, so parent's own name is not part of it. A path that leads nowhere
// gives null, which tests use to check for absence as well as presence.
GameObject* Child(GameObject& parent, const std::string& path) {
    platform::Transform* found = parent.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

class TemplatesTest : public testing_support::EngineTest {
  protected:
    // The roots must be set before a template is loaded, and Probe must be registered before one
    // is built, because the JSON names it by its type string. The event list is static and
    // outlives a test, so it is emptied here.
    void SetUp() override {
        Resources::SetRoots({assets.root()});
        Probe::Register();
        ProbeEvents().clear();
    }
    // Tests reuse paths such as "Prefabs/Rig" and "Prefabs/Spark" with different JSON, so loaded
    // templates must not carry over. The assets folder still exists at this point, since the
    // fixture's members are destroyed only after TearDown.
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoots({});
    }

    // Writes "<path>.json" and loads it.
    const GameObjectTemplate& Template(const std::string& path, const std::string& json) {
        assets.Write(path + ".json", json);
        const GameObjectTemplate* loaded = Resources::LoadTemplate(path);
        // An ASSERT macro returns from the function without a value and so cannot be used in one
        // that returns a reference. The failure is recorded here and the test goes on with the
        // static empty template, which keeps the returned reference valid.
        EXPECT_NE(loaded, nullptr) << path;
        static const GameObjectTemplate empty{Json::object()};
        return loaded ? *loaded : empty;
    }

    // Built with the fixture object, before SetUp runs, so its root is ready to be handed to
    // Resources.
    TempAssets assets;
};

// The layer is given once by name and once by number, and both forms must work. Child placement is
// local, so the parent's position, turn and scale all show up in the world positions.
TEST_F(TemplatesTest, BuildsTheDescribedTreeWithPlacementRelativeToTheParent) {
    const GameObjectTemplate& car = Template("Prefabs/Car", R"({
        "name": "Car", "layer": "Vehicle", "tag": "Player",
        "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
        "children": [
            { "name": "Body", "layer": 9, "position": [0, 1, 0],
              "children": [ { "name": "Light", "active": false } ] }
        ]
    })");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().set_position({10, 0, 0});

    GameObject* made = platform::Instantiate(car, &holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Car");
    EXPECT_EQ(made->parent(), holder);
    EXPECT_EQ(made->layer(), platform::LayerMask::NameToLayer("Vehicle"));
    EXPECT_EQ(made->tag(), "Player");
    EXPECT_TRUE(made->activeInHierarchy());
    ExpectNear(made->transform().localPosition(), {1, 2, 3});
    // Holder is unturned and unscaled, so the world position is a plain sum: 10 + 1 = 11 on x.
    ExpectNear(made->transform().position(), {11, 2, 3});
    ExpectNear(made->transform().localScale(), {2, 2, 2});
    EXPECT_NEAR(made->transform().eulerAngles().y, 90.0f, 1e-3f);

    GameObject* body = Child(*made, "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->layer(), 9);
    ExpectNear(body->transform().localPosition(), {0, 1, 0});
    // Body's local offset (0, 1, 0) doubles under Car's scale to (0, 2, 0), and the yaw leaves y
    // alone. Added to Car's (11, 2, 3) that gives (11, 4, 3).
    ExpectNear(body->transform().position(), {11, 4, 3});

    GameObject* light = Child(*made, "Body/Light");
    ASSERT_NE(light, nullptr);
    // Switching Light off must stay with Light and not reach up to Body.
    EXPECT_FALSE(light->activeSelf());
    EXPECT_TRUE(body->activeSelf());
}

// Building has two passes. The first configures the whole tree, parents before children; the
// second wakes it in the same order, with each object enabled right after its own Awake. An Awake
// can therefore rely on the settings of objects further down the tree.
TEST_F(TemplatesTest, ConfiguresEveryComponentBeforeTheTreeWakesTopDown) {
    const GameObjectTemplate& rig = Template("Prefabs/Rig", R"({
        "name": "Rig",
        "components": [ { "type": "CoreResourcesProbe", "label": "rig", "target": "Arm/Hand" } ],
        "children": [ {
            "name": "Arm",
            "components": [ { "type": "CoreResourcesProbe", "label": "arm", "target": "" } ],
            "children": [ {
                "name": "Hand",
                "components": [ { "type": "CoreResourcesProbe", "label": "hand", "target": "." } ]
            } ]
        } ]
    })");

    GameObject* made = platform::Instantiate(rig);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ProbeEvents(),
              (Events{"configure Rig", "configure Arm", "configure Hand", "awake Rig", "enable Rig",
                      "awake Arm", "enable Arm", "awake Hand", "enable Hand"}));

    GameObject* arm = Child(*made, "Arm");
    GameObject* hand = Child(*made, "Arm/Hand");
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(hand, nullptr);
    Probe* rigProbe = made->GetComponent<Probe>();
    Probe* armProbe = arm->GetComponent<Probe>();
    Probe* handProbe = hand->GetComponent<Probe>();
    ASSERT_TRUE(rigProbe && armProbe && handProbe);
    // Reference paths start at the root of the template, not at the object that holds the
    // component. "Arm/Hand" is found from Rig, and "." written on Hand means Rig, not Hand.
    EXPECT_EQ(rigProbe->target.get(), hand);
    EXPECT_EQ(armProbe->target.get(), made);
    EXPECT_EQ(handProbe->target.get(), made);
    // Probe copies its label during Awake, so a filled copy proves that Configure came first.
    EXPECT_EQ(rigProbe->label_at_awake, "rig");
    EXPECT_EQ(handProbe->label_at_awake, "hand");
}

// A child entry that names a template starts from that template's fields and replaces those it
// gives itself. Front overrides name and position, so [9, 9, 9] is gone, but it keeps the layer
// "Props" and the component. The second entry gives no name and stays "Wheel".
TEST_F(TemplatesTest, ChildTemplateIsACopyWithTheChildsOwnFieldsOnTop) {
    Template("Prefabs/Wheel", R"({
        "name": "Wheel", "layer": "Props", "position": [9, 9, 9],
        "components": [ { "type": "CoreResourcesProbe", "label": "wheel", "target": "Hub" } ],
        "children": [ { "name": "Hub" } ]
    })");
    const GameObjectTemplate& cart = Template("Prefabs/Cart", R"({
        "name": "Cart",
        "children": [
            { "template": "Prefabs/Wheel", "name": "Front", "position": [0, 0, 1] },
            { "template": "Prefabs/Wheel", "position": [0, 0, -1], "active": false,
              "children": [ { "name": "Cap" } ] }
        ]
    })");

    GameObject* made = platform::Instantiate(cart);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->children().size(), 2u);

    // The copies are fetched by index, which relies on children keeping the order of the
    // description.
    GameObject& front = *made->children()[0];
    EXPECT_EQ(front.name(), "Front");
    EXPECT_EQ(front.layer(), platform::LayerMask::NameToLayer("Props"));
    ExpectNear(front.transform().localPosition(), {0, 0, 1});
    Probe* frontProbe = front.GetComponent<Probe>();
    ASSERT_NE(frontProbe, nullptr);
    EXPECT_EQ(frontProbe->label, "wheel");
    // References inside the copied template start at the copy's own root.
    EXPECT_EQ(frontProbe->target.get(), Child(front, "Hub"));
    EXPECT_TRUE(frontProbe->awoken);

    GameObject& rear = *made->children()[1];
    EXPECT_EQ(rear.name(), "Wheel");
    ExpectNear(rear.transform().localPosition(), {0, 0, -1});
    EXPECT_FALSE(rear.activeSelf());
    // Children listed next to a template are added to the template's own: the rear copy has Hub
    // from Wheel and Cap from Cart.
    EXPECT_NE(Child(rear, "Hub"), nullptr);
    EXPECT_NE(Child(rear, "Cap"), nullptr);
    Probe* rearProbe = rear.GetComponent<Probe>();
    ASSERT_NE(rearProbe, nullptr);
    EXPECT_EQ(rearProbe->target.get(), Child(rear, "Hub"));
    EXPECT_FALSE(rearProbe->awoken) << "an inactive copy is configured but does not wake";
}

// A bad part costs only itself. The unknown component is left out, the unreadable position stays
// at zero, and the child whose template is missing still becomes an object with its given name.
// Unknown types and missing templates are errors, while a bad field is a warning.
TEST_F(TemplatesTest, BadPartsAreReportedWithFileAndObjectPathAndTheRestIsBuilt) {
    const GameObjectTemplate& odd = Template("Prefabs/Odd", R"({
        "name": "Odd",
        "children": [ {
            "name": "Inner", "position": "up",
            "components": [ { "type": "NoSuchComponent" }, { "type": "CoreResourcesProbe" } ]
        }, {
            "template": "Prefabs/NotThere", "name": "Orphan"
        } ]
    })");

    // Has to exist before Instantiate, because the problems are reported while the tree is built.
    LogCapture log;
    GameObject* made = platform::Instantiate(odd);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Prefabs/Odd.json: object \"Odd/Inner\": unknown component type "
                             "\"NoSuchComponent\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Prefabs/Odd.json: object \"Odd/Inner\": field "
                             "\"position\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Prefabs/NotThere\""));

    GameObject* inner = Child(*made, "Inner");
    ASSERT_NE(inner, nullptr);
    // Two components were described and one was dropped. The transform is not part of this count.
    EXPECT_EQ(inner->components().size(), 1u);
    ASSERT_NE(inner->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(inner->GetComponent<Probe>()->awoken);
    ExpectNear(inner->transform().localPosition(), {0, 0, 0});
    EXPECT_NE(Child(*made, "Orphan"), nullptr);
}

TEST_F(TemplatesTest, TemplateThatContainsItselfIsCutOff) {
    const GameObjectTemplate& loop = Template("Prefabs/Loop", R"({
        "name": "Loop", "children": [ { "template": "Prefabs/Loop", "name": "Again" } ]
    })");
    LogCapture log;
    // The result is three objects deep: Loop, its child Again, and a second Again inside that one.
    // The innermost keeps its name but gets no children, so the build ends instead of recursing
    // without limit.
    GameObject* made = platform::Instantiate(loop);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "contains itself"));
    GameObject* again = Child(*made, "Again");
    ASSERT_NE(again, nullptr);
    // One level of copy, then the loop is cut.
    GameObject* inner = Child(*again, "Again");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->children().empty());
}

// The position and rotation passed in are world values, and they replace the template's [7, 7, 7].
// Holder is moved and turned so that a mix-up of world and local would show: (1, 2, 3) taken as
// local would end up at (13, 2, -1).
TEST_F(TemplatesTest, PlacedInstantiateSetsTheWorldPlacementBeforeAwake) {
    const GameObjectTemplate& spark = Template("Prefabs/Spark", R"({
        "name": "Spark", "position": [7, 7, 7],
        "components": [ { "type": "CoreResourcesProbe" } ]
    })");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().set_position({10, 0, 0});
    holder->transform().set_eulerAngles({0, 90, 0});

    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    GameObject* made = platform::Instantiate(spark, {1, 2, 3}, turn, &holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), holder);
    ExpectNear(made->transform().position(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(made->transform().rotation(), turn), 0.01f);
    // Probe stores its position during Awake. The object must already be in place by then, or
    // start-up code that reads its position would see the wrong one.
    ExpectNear(made->GetComponent<Probe>()->position_at_awake, {1, 2, 3});
}

// The copy is configured straight away, but Awake waits until the object is active in the whole
// hierarchy. Its own flag is on from the start; only the parent holds it back.
TEST_F(TemplatesTest, InstantiatedUnderAnInactiveParentWakesWhenTheParentDoes) {
    const GameObjectTemplate& spark = Template("Prefabs/Spark", R"({
        "name": "Spark", "components": [ { "type": "CoreResourcesProbe", "label": "s" } ]
    })");
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);

    GameObject* made = platform::Instantiate(spark, &holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(ProbeEvents(), (Events{"configure Spark"}));

    holder->SetActive(true);
    EXPECT_EQ(ProbeEvents(), (Events{"configure Spark", "awake Spark", "enable Spark"}));
}

// A copy combines two sources. Components are set up again from the description the original was
// built from, while placement and the active flag come from the original as it is now.
TEST_F(TemplatesTest, CopyOfALiveObjectIsRebuiltFromItsDescriptionAndTakesItsPlacement) {
    const GameObjectTemplate& rig = Template("Prefabs/Rig", R"({
        "name": "Rig", "position": [1, 0, 0],
        "components": [ { "type": "CoreResourcesProbe", "label": "rig", "target": "Arm/Hand" } ],
        "children": [ { "name": "Arm", "children": [ { "name": "Hand" } ] } ]
    })");
    GameObject* original = platform::Instantiate(rig);
    ASSERT_NE(original, nullptr);
    original->transform().set_position({5, 1, 2});
    original->transform().set_eulerAngles({0, 30, 0});
    // A change made to the live component only, to show that the copy does not pick it up and
    // reads "rig" again.
    original->GetComponent<Probe>()->label = "changed while playing";

    GameObject* copy = platform::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Rig");
    ExpectNear(copy->transform().position(), {5, 1, 2});
    EXPECT_NEAR(copy->transform().eulerAngles().y, 30.0f, 1e-3f);
    Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "rig");
    EXPECT_TRUE(probe->awoken);
    // The same path is resolved afresh in the copy, so two copies never share a Hand.
    EXPECT_EQ(probe->target.get(), Child(*copy, "Arm/Hand"));
    EXPECT_NE(probe->target.get(), Child(*original, "Arm/Hand"));

    // An inactive original gives an inactive copy that has not woken.
    original->SetActive(false);
    GameObject* sleeping = platform::Instantiate(*original);
    ASSERT_NE(sleeping, nullptr);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_FALSE(sleeping->GetComponent<Probe>()->awoken);
}

// The paths were written from Panel, but the copy starts at Spark. A reference to something inside
// the copied part must lead to the copy's own object, and one to something outside it must keep
// leading to the existing object.
TEST_F(TemplatesTest, CopyOfAPartOfATreeKeepsInsideReferencesInsideTheCopy) {
    const GameObjectTemplate& panel = Template("UI/Panel", R"({
        "name": "Panel",
        "children": [
            { "name": "Title" },
            { "name": "Spark", "position": [0, 3, 0],
              "components": [ { "type": "CoreResourcesProbe", "label": "spark",
                                "target": "Spark/Glow", "other": "Title" } ],
              "children": [ { "name": "Glow" } ] }
        ]
    })");
    GameObject* made = platform::Instantiate(panel);
    ASSERT_NE(made, nullptr);
    GameObject* spark = Child(*made, "Spark");
    ASSERT_NE(spark, nullptr);

    // Panel now has two children called Spark. A plain lookup of "Spark/Glow" from Panel would
    // find the original's Glow, so this checks that the copy is not wired that way.
    GameObject* copy = platform::Instantiate(*spark, &made->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), made);
    ExpectNear(copy->transform().localPosition(), {0, 3, 0});
    Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "spark");
    EXPECT_EQ(probe->target.get(), Child(*copy, "Glow"));
    EXPECT_EQ(probe->other.get(), Child(*made, "Title"));

    // A copy of the copy still finds the same objects.
    GameObject* second = platform::Instantiate(*copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Probe>()->target.get(), Child(*second, "Glow"));
    EXPECT_EQ(second->GetComponent<Probe>()->other.get(), Child(*made, "Title"));
}

// These objects have no template behind them, so everything in the copy has to be read from the
// live tree, including the child and its inactive flag.
TEST_F(TemplatesTest, CopyOfAnObjectMadeInCodeKeepsNameLayerTagAndPlacement) {
    GameObject* marker = GameObject::Create("Marker");
    marker->set_layer(9);
    marker->set_tag("Finish");
    marker->transform().set_position({3, 0, 4});
    marker->transform().set_localScale({2, 1, 1});
    GameObject* tip = GameObject::Create("Tip");
    tip->transform().SetParent(&marker->transform(), false);
    tip->transform().set_localPosition({0, 1, 0});
    tip->SetActive(false);

    GameObject* copy = platform::Instantiate(*marker);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Marker");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->tag(), "Finish");
    ExpectNear(copy->transform().position(), {3, 0, 4});
    ExpectNear(copy->transform().localScale(), {2, 1, 1});
    GameObject* copiedTip = Child(*copy, "Tip");
    ASSERT_NE(copiedTip, nullptr);
    EXPECT_NE(copiedTip, tip);
    ExpectNear(copiedTip->transform().localPosition(), {0, 1, 0});
    EXPECT_FALSE(copiedTip->activeSelf());
}

// The description is passed as parsed JSON. "Levels/Test.json" is never written to the folder; the
// name serves to say in log messages where the description came from.
TEST_F(TemplatesTest, InlineDescriptionBuildsIntoTheGivenScene) {
    Template("Prefabs/Wheel", R"({
        "name": "Wheel", "children": [ { "name": "Hub" } ],
        "components": [ { "type": "CoreResourcesProbe", "target": "Hub" } ]
    })");
    platform::Scene* scene = platform::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    const std::size_t rootsBefore = scene->rootCount();

    const Json description = Json::parse(R"({ "template": "Prefabs/Wheel", "name": "Spare" })");
    GameObject* made =
        platform::InstantiateDescription(description, "Levels/Test.json", scene, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->scene(), scene);
    EXPECT_EQ(made->name(), "Spare");
    // Only the new top object joins the scene's roots. Hub hangs below it and does not count.
    EXPECT_EQ(scene->rootCount(), rootsBefore + 1);
    EXPECT_EQ(made->GetComponent<Probe>()->target.get(), Child(*made, "Hub"));

    LogCapture log;
    // A description must be a JSON object. An array gives null and an error that carries the
    // source name.
    EXPECT_EQ(platform::InstantiateDescription(Json::array({1, 2}), "Levels/Test.json", scene),
              nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Levels/Test.json"));
}

}  // namespace
