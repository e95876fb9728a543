/*
 * Tests the label workshop from single texels up to the whole scene: baking a label into a gun's
 * skin, the image kernels beneath that, the sliding tab, the model carousel and the pen. The early
 * fixtures each set up one component by hand and call its methods, then compare texels or
 * positions. Prototype creates all the components and lets them find each other, so that a click
 * on the screen travels through the camera, a ray and the hit's texture coordinate to a texel of
 * the skin. Each test owns its Runtime, and components need a first frame after creation before
 * they are used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputFeed.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LabelKernels.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "workshop/CompileTexture.h"
#include "workshop/LabelSpawner.h"
#include "workshop/MeshCombiner.h"
#include "workshop/RotateObject.h"
#include "workshop/Shop.h"
#include "workshop/TabController.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Texture2D;

// Skin and label differ in every colour channel, so one texel tells which of the two is on top.
constexpr Color32 kSkin{10, 200, 30, 255};
constexpr Color32 kLabel{250, 0, 0, 255};

// The name matters to the drop-down test, where it becomes the text of the label's entry.
engine::TexturePtr Named(std::string name, int side, Color32 colour) {
    auto texture = std::make_shared<Texture2D>(side, side, colour);
    texture->SetName(std::move(name));
    return texture;
}

// The smallest rectangle holding every texel that differs between the two.
engine::RectInt Changed(const Texture2D& before, const Texture2D& after) {
    // The bounds start inverted, so the first differing texel sets all four. A single change at
    // (3, 4) gives {3, 4, 1, 1}; with no change `right` stays at -1 and the result is an empty
    // rectangle. Both textures must have the same size.
    int left = after.Width(), right = -1, bottom = after.Height(), top = -1;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (before.GetPixel32(x, y) != after.GetPixel32(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    return right < 0 ? engine::RectInt{} : engine::RectInt{left, bottom, right - left + 1, top - bottom + 1};
}

// The compositor with one main skin and one 64 x 64 label, its working skin made from the main skin.
struct LabelBaking : ::testing::Test {
    engine::Runtime world;
    CompileTexture* compiler = nullptr;

    void SetUp() override {
        auto& object = GameObject::Create("CompileTexture");
        compiler = &object.AddComponent<CompileTexture>();
        compiler->mainSkins = {
            std::make_shared<Texture2D>(CompileTexture::kTargetSide, CompileTexture::kTargetSide, kSkin)};
        compiler->labels = {{std::make_shared<Texture2D>(64, 64, kLabel)}};
        // The component takes its first frame with skin and labels already in place. MainSkinMake
        // then creates newSkin and also sets the label's scale to 0, so a test that wants to see
        // the label gives it a scale afterwards.
        world.RunFrames(1);
        compiler->MainSkinMake();
    }
    // Writes the hit directly in place of a ray. u and v run from 0 to 1 across the skin.
    void BakeAt(float u, float v) {
        compiler->hit.textureCoord = {u, v};
        compiler->CompileTextureShader();
    }
    engine::ui::Slider& AddSlider(const char* name, float min, float max) {
        auto& slider = GameObject::Create(name).AddComponent<engine::ui::Slider>();
        slider.SetMinValue(min);
        slider.SetMaxValue(max);
        return slider;
    }
};

TEST_F(LabelBaking, TheMainSkinFillsTheWorkingSkinAndTheLabelLandsAtTheHit) {
    EXPECT_EQ(compiler->newSkin->GetPixel32(5, 5), kSkin);
    compiler->labels[0].scale = 1;
    BakeAt(0.5f, 0.25f);
    // The skin is 2048 on a side, so (0.5, 0.25) falls on texel (1024, 512). The label reaches 32
    // texels to each side of it, which leaves 1024 + 40 outside.
    EXPECT_EQ(compiler->newSkin->GetPixel32(1024, 512), kLabel);
    EXPECT_EQ(compiler->newSkin->GetPixel32(1024 + 40, 512), kSkin) << "the label is 64 texels wide";
}

TEST_F(LabelBaking, TurnBackUndoesOneBakeOnly) {
    BakeAt(0.25f, 0.25f);
    // Copies the texels and not the pointer, so the second bake can't alter what the undo is
    // compared with.
    const Texture2D afterFirst = *compiler->newSkin;
    BakeAt(0.75f, 0.75f);
    compiler->TurnBack();
    EXPECT_EQ(*compiler->newSkin, afterFirst);
    compiler->TurnBack();
    EXPECT_EQ(*compiler->newSkin, afterFirst) << "one step of undo";
}

TEST_F(LabelBaking, TheScaleSliderSetsTheSizeOfTheNextBake) {
    auto& slider = AddSlider("LabelScaleSlider", 0, 2);
    compiler->scaleSlider = slider.HandleAs<engine::ui::Slider>();
    EXPECT_EQ(compiler->labels[0].scale, 0) << "making the main skin sets the label's scale to 0";
    // The expected sides are 64 x 0.5 = 32 and 64 x 1.5 = 96 texels.
    for (const float scale : {0.5f, 1.5f}) {
        slider.SetValue(scale);
        compiler->TextureCreate();
        const Texture2D before = *compiler->newSkin;
        BakeAt(0.5f, 0.5f);
        const engine::RectInt baked = Changed(before, *compiler->newSkin);
        EXPECT_EQ(baked.width, static_cast<int>(64 * scale)) << scale;
        EXPECT_EQ(baked.height, static_cast<int>(64 * scale)) << scale;
        // Takes the bake off again, so that the next size starts from the plain skin.
        compiler->TurnBack();
    }
}

TEST_F(LabelBaking, TheOffsetSlidersShiftTheNextMainSkinByWholeTexels) {
    // A single marked texel shows where the picture moves. With offsets of 4 and 5 it turns up at
    // (10 - 4, 20 - 5) = (6, 15).
    compiler->mainSkins[0]->SetPixel32(10, 20, kLabel);
    auto& x = AddSlider("MainTexOffsetXSlider", 0, 100);
    auto& y = AddSlider("MainTexOffsetYSlider", 0, 100);
    compiler->mainTexOffsetXSlider = x.HandleAs<engine::ui::Slider>();
    compiler->mainTexOffsetYSlider = y.HandleAs<engine::ui::Slider>();
    x.SetValue(4.7f);
    y.SetValue(5.2f);
    // These calls only store the offsets, cutting 4.7 to 4 and 5.2 to 5. The working skin keeps
    // its old picture until MainSkinMake runs again.
    compiler->MainTexOffsetXSlider();
    compiler->MainTexOffsetYSlider();
    EXPECT_EQ(compiler->mainTexOffsetX, 4);
    EXPECT_EQ(compiler->mainTexOffsetY, 5);
    compiler->MainSkinMake();
    EXPECT_EQ(compiler->newSkin->GetPixel32(6, 15), kLabel) << "the texel 4 right and 5 up shows here";
    EXPECT_EQ(compiler->newSkin->GetPixel32(10, 20), kSkin);
}

// A renderer of two template materials (one slot empty), a background and an effect: the working skin
// goes onto the renderer's own copies of its materials and onto the background while it is shown.
TEST_F(LabelBaking, TextureCreateShowsTheSkinOnTheGunsOwnMaterialsAndOnTheBackgroundWhileShown) {
    auto first = std::make_shared<engine::Material>("First"),
         second = std::make_shared<engine::Material>("Second");
    auto& gun = GameObject::Create("Gun").AddComponent<engine::MeshRenderer>();
    gun.SetSharedMaterials({first, nullptr, second});
    compiler->objRenderer = gun.HandleAs<engine::MeshRenderer>();
    auto& shop = GameObject::Create("Shop").AddComponent<Shop>();
    auto& background = GameObject::Create("Background");
    background.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>("Backdrop"));
    shop.background = background.handle();
    compiler->shop = shop.HandleAs<Shop>();
    auto& fire = GameObject::Create("Fire").AddComponent<engine::ParticleSystem>(false);
    compiler->fire = fire.HandleAs<engine::ParticleSystem>();

    compiler->TextureCreate();
    for (const int i : {0, 2})
        EXPECT_EQ(gun.sharedMaterials()[static_cast<size_t>(i)]->GetTexture(engine::Material::kSkin),
                  compiler->newSkin)
            << i;
    EXPECT_EQ(gun.sharedMaterials()[1], nullptr) << "an empty slot is passed over";
    // Other guns made from the same template share these materials. Writing the skin into them
    // would change every copy.
    EXPECT_FALSE(first->HasTexture(engine::Material::kSkin)) << "the template's material keeps its look";
    EXPECT_FALSE(second->HasTexture(engine::Material::kSkin));
    EXPECT_EQ(background.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(),
              compiler->newSkin);
    EXPECT_EQ(fire.playCount(), 1);

    background.SetActive(false);
    // Emptied after hiding, because the skin set by the first call would otherwise still be there
    // and hide a second write.
    background.GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetMainTexture(nullptr);
    compiler->TextureCreate();
    EXPECT_EQ(background.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(), nullptr)
        << "a hidden background is left alone";
    // The effect plays once for each TextureCreate, whether or not the background is shown.
    EXPECT_EQ(fire.playCount(), 2);
}

// A project's colour space picks the kernel pair and the log line: a half-transparent white label over
// black is 128 when the stored bytes blend, and 188 (half the light) when light blends.
class RestoredSettings : public ::testing::Test {
  protected:
    // Settings are shared by the whole process. Restoring them in the destructor also covers a
    // test that stops at a failed assertion.
    ~RestoredSettings() override { engine::Settings::SetCurrent(*saved); }
    std::shared_ptr<const engine::Settings> saved = engine::Settings::Current();
};

TEST_F(RestoredSettings, TheColourSpaceSettingPicksTheKernelsAndTheLogLine) {
    struct Case {
        std::optional<std::string> setting;
        const char* logged;
        std::uint8_t blended;
        bool warned;
    };
    // No setting and "gamma" agree, and an unknown word falls back to Gamma with one warning.
    // Alpha 128 is 128 / 255 = 0.502: blending bytes gives 255 x 0.502 = 128, while 0.502 of the
    // light is about 0.737 on the sRGB curve, and 0.737 x 255 = 188.
    const Case cases[] = {{std::nullopt, "Gamma", 128, false},
                          {"gamma", "Gamma", 128, false},
                          {"linear", "Linear", 188, false},
                          {"sRGB", "Gamma", 128, true}};
    for (const Case& c : cases) {
        engine::Settings settings;
        if (c.setting) settings.Set("project.color_space", *c.setting);
        // Must be in force before the component is made and takes its first frame, when the colour
        // space is picked and logged.
        engine::Settings::SetCurrent(settings);
        engine::LogCapture log;
        engine::Runtime world;
        auto& compiler = GameObject::Create("CompileTexture").AddComponent<CompileTexture>();
        compiler.mainSkins = {std::make_shared<Texture2D>(64, 64, Color32{0, 0, 0, 255})};
        compiler.labels = {{std::make_shared<Texture2D>(8, 8, Color32{255, 255, 255, 128})}};
        world.RunFrames(1);
        const std::string name = c.setting.value_or("no setting");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged)) << name;
        // An exact count, so the three known settings must pass without any warning at all.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u) << name;
        compiler.MainSkinMake();
        compiler.labels[0].scale = 1;
        compiler.hit.textureCoord = {0.5f, 0.5f};
        compiler.CompileTextureShader();
        EXPECT_EQ(compiler.newSkin->GetPixel32(32, 32).r, c.blended) << name;
        // The 8 x 8 label sits around texel (32, 32), and this one lies well outside it, so it
        // must stay black.
        EXPECT_EQ(compiler.newSkin->GetPixel32(4, 4).r, 0) << name;
    }
}

TEST(LabelKernels, TheMainSkinRepeatsPastItsEdgesByTheOffsets) {
    Texture2D skin(4, 4, {0, 0, 0, 255});
    skin.SetPixel32(0, 0, {255, 255, 255, 255});
    Texture2D result(8, 8);
    ASSERT_TRUE(engine::LabelKernels::MainSkin(engine::LabelKernels::FindKernel("MainSkinKernelGamma"),
                                               result, skin, 1, 0));
    // Result texel (x, y) shows skin texel ((x + 1) mod 4, y mod 4). x = 3 and x = 7 both wrap to
    // 0, as y = 4 does, which finds the white texel; (0, 0) shows the black one beside it.
    EXPECT_EQ(result.GetPixel32(3, 0).r, 255);
    EXPECT_EQ(result.GetPixel32(7, 4).r, 255);
    EXPECT_EQ(result.GetPixel32(0, 0).r, 0);
}

TEST(LabelKernels, AKernelRunsOnlyAsItsOwnKind) {
    using namespace engine::LabelKernels;
    // A 2 x 2 label in the middle of a 4 x 4 skin leaves the corners free, so texel (0, 0) has the
    // skin's colour after either kind of kernel.
    const Texture2D skin(4, 4, {9, 9, 9, 255}), label(2, 2, {200, 0, 0, 255});
    for (const char* name : {"MainSkinKernelGamma", "MainSkinKernelLinear", "CSMainGamma", "CSMainLinear"}) {
        const int kernel = FindKernel(name);
        ASSERT_GE(kernel, 0) << name;
        const bool main = std::string_view(name).starts_with("MainSkin");
        Texture2D result(4, 4);
        // Each kernel is offered to both functions. The one of the wrong kind must return false,
        // and the other must fill the result.
        EXPECT_EQ(MainSkin(kernel, result, skin, 0, 0), main) << name;
        EXPECT_EQ(Label(kernel, result, skin, label, {0.5f, 0.5f}, 1), !main) << name;
        EXPECT_EQ(result.GetPixel32(0, 0), (Color32{9, 9, 9, 255})) << name << " ran once, as itself";
    }
    Texture2D untouched(4, 4);
    EXPECT_EQ(FindKernel("CSMain"), -1);
    // Neither -1, the answer for an unknown name, nor index 4 may run anything; the target has to
    // stay as it was constructed.
    EXPECT_FALSE(MainSkin(-1, untouched, skin, 0, 0));
    EXPECT_FALSE(Label(4, untouched, skin, label, {0.5f, 0.5f}, 1));
    EXPECT_EQ(untouched, Texture2D(4, 4));
}

struct Tab : ::testing::Test {
    engine::Runtime world;
    TabController* tab = nullptr;

    void SetUp() override {
        auto& object = GameObject::Create("Tab");
        // The closed position, left of the anchor. The slide moves y as well, from 40 to about 0.
        object.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({-230, 40});
        tab = &object.AddComponent<TabController>();
        tab->tab = object.GetComponent<engine::ui::RectTransform>()->HandleAs<engine::ui::RectTransform>();
        world.RunFrames(1);
    }
    float X() const { return tab->tab->anchoredPosition().x; }
};

TEST_F(Tab, TheFirstPressSlidesItOutAndTheSecondBack) {
    tab->OpenCloseTab();
    // Six seconds let the slide come to rest. The checks allow a few units because it stops once
    // it is close to its goal.
    world.RunFor(6);
    EXPECT_FALSE(tab->move);
    EXPECT_GT(X(), 226);
    EXPECT_NEAR(tab->tab->anchoredPosition().y, 0, 1);
    tab->OpenCloseTab();
    world.RunFor(6);
    EXPECT_FALSE(tab->move);
    EXPECT_LT(X(), -229);
}

}  // namespace

namespace {

// A carousel of three models and a camera.
struct Carousel : ::testing::Test {
    engine::Runtime world;
    Shop* shop = nullptr;

    void SetUp() override {
        auto& object = GameObject::Create("Shop");
        shop = &object.AddComponent<Shop>();
        // The z of the first model. Each further one stands kSpacing lower, so the third is at 2 -
        // 2 * kSpacing.
        shop->z = 2;
        // Called once for each entry in `guns`, with the parent that the carousel chooses, so
        // three entries give three separate objects.
        const engine::Template model(
            [](engine::Transform* parent) -> GameObject& { return GameObject::Create("Model", parent); });
        shop->guns = {model, model, model};
        shop->shopCamera = GameObject::Create("ShopCamera").handle();
        world.RunFrames(1);
    }
    // Down and up get a frame each, so two calls in a row count as two presses and not as one held
    // key.
    void Press(const char* key) {
        engine::InputFeed::KeyDown(key);
        world.RunFrames(1);
        engine::InputFeed::KeyUp(key);
        world.RunFrames(1);
    }
};

TEST_F(Carousel, TheKeysStepAlongTheModelsAndStopAtTheLast) {
    ASSERT_EQ(shop->newGunsArray.size(), 3u);
    EXPECT_FLOAT_EQ(shop->newGunsArray[2]->transform().position().z, 2 - 2 * Shop::kSpacing);
    // Two different keys for the same step: both the arrow and the letter move one model on, from
    // 0 to 2.
    Press("right");
    Press("d");
    EXPECT_EQ(shop->currentIndex, 2);
    // The camera is still on its way, so what is compared is the position it is heading for and
    // not where it stands.
    const engine::Vec3 aim = shop->newPosition;
    Press("right");
    EXPECT_EQ(shop->currentIndex, 2);
    EXPECT_EQ(shop->newPosition, aim) << "re-aimed at the same model";
    Press("a");
    EXPECT_EQ(shop->currentIndex, 1);
    // The camera glides towards the model, and ten seconds bring it to within 0.01.
    world.RunFor(10);
    EXPECT_NEAR(shop->shopCamera->transform().position().z, shop->newGunsArray[1]->transform().position().z,
                0.01f);
}

TEST_F(Carousel, ReturnEntersTheModelInViewAndTheKeysStop) {
    Press("right");
    // Enters model 1, which is moved to the origin. From then on createOnce is set and the arrow
    // keys no longer change the index.
    Press("return");
    EXPECT_TRUE(shop->createOnce);
    ASSERT_TRUE(shop->target);
    EXPECT_EQ(shop->target->transform().position(), engine::Vec3::Zero());
    Press("left");
    EXPECT_EQ(shop->currentIndex, 1);
}

}  // namespace

namespace {

// A quad of one colour with a mesh collider, facing -z.
GameObject& Part(const std::string& name, engine::Transform* parent, engine::MaterialPtr material,
                 engine::Vec3 at) {
    auto& part = GameObject::Create(name, parent);
    part.transform().SetLocalPosition(at);
    const auto mesh = engine::MeshPrimitives::Quad(1, 1);
    part.AddComponent<engine::MeshFilter>(mesh);
    part.AddComponent<engine::MeshRenderer>(std::move(material));
    part.AddComponent<engine::MeshCollider>();
    return part;
}

// The tint is kept apart from the texture's colour, so a test can change a part's look later
// without touching its texels.
engine::MaterialPtr Plain(const char* name, Color32 colour, engine::Color tint = engine::Color::White()) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetMainTexture(std::make_shared<Texture2D>(16, 16, colour));
    material->SetColor(tint);
    return material;
}

// The whole prototype, wired only by what each component finds in the scene: a carousel of one model
// of two quads (red left, blue right, shared by every copy as templates share them), the compositor with
// two named labels, the tab with its drop-down, a background and embers, and a camera on +z looking back
// at the entered model (which the carousel turns to face +z).
struct Prototype : ::testing::Test {
    // Declared first and therefore destroyed last, after the materials. The raw pointers below
    // belong to objects in this world and are not freed here.
    engine::Runtime world;
    engine::MaterialPtr red = Plain("Red", {255, 0, 0, 255});
    engine::MaterialPtr blue = Plain("Blue", {0, 0, 255, 255});
    Shop* shop = nullptr;
    CompileTexture* compiler = nullptr;
    TabController* tab = nullptr;
    engine::ui::Dropdown* dropdown = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        auto& cameraObject = GameObject::Create("Main Camera");
        // The camera carries the main camera's tag, for code that looks it up by tag rather than
        // through a handle.
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 0, 3});
        cameraObject.transform().SetRotation(engine::Quaternion::Euler({0, 180, 0}));
        camera = &cameraObject.AddComponent<engine::Camera>();

        compiler = &GameObject::Create("CompileTexture").AddComponent<CompileTexture>();
        compiler->mainSkins = {std::make_shared<Texture2D>(256, 256, kSkin),
                               std::make_shared<Texture2D>(256, 256, kLabel)};
        compiler->labels = {{Named("Yellow", 16, {250, 220, 30, 255})},
                            {Named("White", 16, {255, 255, 255, 255})}};
        compiler->fire = GameObject::Create("Fire")
                             .AddComponent<engine::ParticleSystem>(false)
                             .HandleAs<engine::ParticleSystem>();

        auto& shopObject = GameObject::Create("Shop");
        shop = &shopObject.AddComponent<Shop>();
        shop->z = 10;
        // Each copy gets new objects but the same two materials, captured through `this`. That
        // sharing is what lets a test see whether a change leaks back into the template.
        shop->guns = {engine::Template([this](engine::Transform* parent) -> GameObject& {
            auto& model = GameObject::Create("Model", parent);
            // Two quads of width 1 centred at -0.5 and 0.5 meet at x = 0. Once the model is
            // entered and turned, the red one lies at +x.
            Part("Left", &model.transform(), red, {-0.5f, 0, 0});
            Part("Right", &model.transform(), blue, {0.5f, 0, 0});
            return model;
        })};
        shop->shopCamera = cameraObject.handle();
        shop->background = GameObject::Create("Background").handle();
        shop->embers = GameObject::Create("Embers").handle();

        auto& tabObject = GameObject::Create("Tab");
        tabObject.AddComponent<engine::ui::RectTransform>();
        tab = &tabObject.AddComponent<TabController>();
        tab->tab = tabObject.GetComponent<engine::ui::RectTransform>()->HandleAs<engine::ui::RectTransform>();
        tab->skinPrefab = engine::Template([](engine::Transform* parent) -> GameObject& {
            auto& thumbnail = GameObject::Create("Thumbnail", parent);
            thumbnail.AddComponent<engine::ui::RectTransform>();
            GameObject::Create("Picture", &thumbnail.transform()).AddComponent<engine::ui::Image>();
            return thumbnail;
        });
        auto& dropdownObject = GameObject::Create("Dropdown", &tabObject.transform());
        dropdown = &dropdownObject.AddComponent<engine::ui::Dropdown>();
        // The handler passes no index on; ChangeLabelIndex reads the choice from the drop-down
        // itself.
        dropdown->onValueChanged.Subscribe([this](int) { tab->ChangeLabelIndex(); });
        tab->dropdownLabels = dropdown->HandleAs<engine::ui::Dropdown>();
        // All objects exist before this first frame, so each component can find the others
        // whatever order they were created in.
        world.RunFrames(1);
    }

    void Enter() {
        // Calls the method directly and so doesn't depend on the key that does the same in the
        // carousel.
        shop->Enter();
        world.RunFrames(1);  // the tab, shown again, takes its first frame
        compiler->labels[0].scale = 1;
        compiler->labels[1].scale = 1;
    }
    // A press of the primary button on the world point, and its release.
    void Click(engine::Vec3 world) {
        // Projected with the same camera that the game casts its ray from, so the press lands on
        // the given point. `world` is the point here, which is why the runtime is reached through
        // `this`.
        const engine::Vec3 at = camera->WorldToScreenPoint(world);
        engine::InputFeed::PointerDown({at.x, at.y});
        this->world.RunFrames(1);
        engine::InputFeed::PointerUp();
        this->world.RunFrames(1);
    }
    // Casts the ray that a press on this point would use. A miss is recorded as a failure, and the
    // hit is returned as it was constructed.
    engine::RaycastHit HitAt(engine::Vec3 world) const {
        const engine::Vec3 at = camera->WorldToScreenPoint(world);
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(at), hit));
        return hit;
    }
};

TEST_F(Prototype, TheComponentsFindEachOtherInTheScene) {
    EXPECT_EQ(compiler->shop.get(), shop);
    EXPECT_EQ(compiler->tabController.get(), tab);
    EXPECT_EQ(shop->compileTexture.get(), compiler);
    EXPECT_EQ(shop->tabController.get(), tab);
    EXPECT_FALSE(tab->gameObject().activeSelf()) << "the carousel hides the tab until a gun is entered";
    // The tab stays inactive until a gun is entered, so its own links and thumbnails are checked
    // only after this.
    Enter();
    EXPECT_EQ(tab->compileTexture.get(), compiler);
    EXPECT_EQ(tab->skinsArray.size(), 2u) << "a thumbnail for each of the compositor's main skins";
}

TEST_F(Prototype, TheDropDownOffersTheLabelsByNameAndItsChoiceIsBakedNext) {
    Enter();
    ASSERT_EQ(dropdown->options.size(), 2u);
    EXPECT_EQ(dropdown->options[0].text, "Yellow");
    EXPECT_EQ(dropdown->options[1].text, "White");
    ASSERT_TRUE(dropdown->options[1].image);
    EXPECT_EQ(dropdown->options[1].image->Texture(), compiler->labels[1].labelTexture);
    // Raises onValueChanged, which leads through ChangeLabelIndex to the compositor, so the next
    // bake uses the white label.
    dropdown->SetValue(1);
    EXPECT_EQ(tab->countChengeLabel, 1);
    EXPECT_EQ(compiler->CurrentLabel(), &compiler->labels[1]);
    compiler->hit.textureCoord = {0.5f, 0.5f};
    compiler->CompileTextureShader();
    EXPECT_EQ(compiler->newSkin->GetPixel32(128, 128), (Color32{255, 255, 255, 255}));
}

TEST_F(Prototype, PlacingModeBakesThePressOnTheGunAtItsTexelAndShowsTheSkinOnThatCopyOnly) {
    Enter();
    compiler->MainSkinMake();
    // MainSkinMake has just set the scale to 0, undoing what Enter did, so it is set again before
    // the bake.
    compiler->labels[0].scale = 1;
    const Texture2D before = *compiler->newSkin;
    const engine::Vec3 onRight{-0.5f, 0.2f, 0};  // the entered copy is turned: its right part is at -x
    Click(onRight);
    EXPECT_EQ(*compiler->newSkin, before) << "a press outside placing mode bakes nothing";

    compiler->PaintLabel();
    // Taken before the click, while the gun is as the press will find it. Its texture coordinate
    // gives the expected centre of the label.
    const engine::RaycastHit hit = HitAt(onRight);
    Click(onRight);
    EXPECT_FALSE(compiler->labelSpawn) << "the bake ends placing mode";
    const engine::RectInt baked = Changed(before, *compiler->newSkin);
    EXPECT_EQ(baked.width, 16);
    // The label is 16 wide, so its left edge plus 8 is its centre. One texel of difference is
    // allowed for rounding.
    EXPECT_NEAR(baked.x + 8, hit.textureCoord.x * 256, 1);
    EXPECT_NEAR(baked.y + 8, hit.textureCoord.y * 256, 1);
    EXPECT_EQ(compiler->fire->playCount(), 1);

    ASSERT_TRUE(compiler->objRenderer);
    EXPECT_EQ(&compiler->objRenderer->gameObject(), shop->target.get()) << "the combined copy's renderer";
    // The skin goes onto the material of the combined copy. The template's two materials, checked
    // next, must not receive it.
    EXPECT_EQ(compiler->objRenderer->sharedMaterial()->GetTexture(engine::Material::kSkin),
              compiler->newSkin);
    EXPECT_FALSE(red->HasTexture(engine::Material::kSkin)) << "the template's materials keep their look";
    EXPECT_FALSE(blue->HasTexture(engine::Material::kSkin));
}

TEST_F(Prototype, ActivateBackgroundSwitchesTheBackgroundTheEmbersAndTheTurningOfTheEnteredGun) {
    EXPECT_TRUE(shop->embers->activeSelf());
    Enter();
    EXPECT_FALSE(shop->embers->activeSelf()) << "entering a gun hides the embers";
    ASSERT_TRUE(shop->rotateTarget);
    EXPECT_EQ(&shop->rotateTarget->gameObject(), shop->target.get());
    EXPECT_FALSE(shop->rotateTarget->enabled());
    // Background and embers are opposites: one call hides the first, shows the second and sets the
    // gun turning, and the next call reverses all three.
    shop->ActivateBackground();
    EXPECT_FALSE(shop->background->activeSelf());
    EXPECT_TRUE(shop->embers->activeSelf());
    EXPECT_TRUE(shop->rotateTarget->enabled());
    const engine::Vec3 forward{0, 0, 1};
    const engine::Vec3 resting = shop->target->transform().rotation() * forward;
    world.RunFor(1);
    // The dot product of two unit vectors is the cosine of the angle between them. Below 0.98
    // means that the gun has turned by more than about 11 degrees in the second.
    EXPECT_LT(engine::Vec3::Dot(resting, shop->target->transform().rotation() * forward), 0.98f)
        << "it turns";
    shop->ActivateBackground();
    EXPECT_TRUE(shop->background->activeSelf());
    EXPECT_FALSE(shop->embers->activeSelf());
    EXPECT_FALSE(shop->rotateTarget->enabled());
}

// Combining gives each part its own cell of the atlas and of texture space, so the part a ray hits is
// told by its texture coordinate, and the atlas shows each part's look there.
TEST_F(Prototype, TheCombinedGunTakesRaysAndShowsEachPartInItsOwnCell) {
    // Set before entering, because the atlas is built from the materials at that moment. An alpha
    // of 0.5 x 255 becomes the 128 expected below.
    blue->SetColor({1, 1, 1, 0.5f});
    Enter();
    GameObject& gun = *shop->target;
    EXPECT_FALSE(gun.transform().GetChild(0)->gameObject().activeSelf()) << "the parts are hidden";
    const auto* renderer = gun.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    const Texture2D& atlas = *renderer->sharedMaterial()->mainTexture();
    for (const auto& [at, colour] : {std::pair{engine::Vec3{0.5f, 0, 0}, Color32{255, 0, 0, 255}},
                                     std::pair{engine::Vec3{-0.5f, 0, 0}, Color32{0, 0, 255, 128}}}) {
        // The ray meets the combined mesh, and its texture coordinate times the atlas size gives
        // the texel to look up. Collider, coordinates and picture therefore have to agree.
        const engine::RaycastHit hit = HitAt(at);
        EXPECT_EQ(&hit.collider->gameObject(), &gun);
        EXPECT_EQ(atlas.GetPixel32(static_cast<int>(hit.textureCoord.x * atlas.Width()),
                                   static_cast<int>(hit.textureCoord.y * atlas.Height())),
                  colour)
            << at.x;
    }
    // The cells split the atlas at 0.5, which makes the u coordinate enough to tell the two parts
    // apart.
    EXPECT_LT(HitAt({0.4f, 0, 0}).textureCoord.x, 0.5f) << "the first part's cell is the left half";
    EXPECT_GE(HitAt({-0.4f, 0, 0}).textureCoord.x, 0.5f);
}

}  // namespace

namespace {

// Two white quads of one material and texture in front of the pen's camera, as copies of a template are.
TEST(Pen, HoldingTheButtonBlackensTheTexelUnderTheMouseOnThatModelOnly) {
    engine::Runtime world;
    auto& camera = GameObject::Create("PenCamera");
    // Three units in front of the quads, which face -z, so the camera sees their front side
    // without being turned.
    camera.transform().SetPosition({0, 0, -3});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<LabelSpawner>();
    auto texture = std::make_shared<Texture2D>(16, 16, Color32{255, 255, 255, 255});
    auto material = std::make_shared<engine::Material>("Quad");
    material->SetMainTexture(texture);
    // A copy of the texels, kept to prove that painting leaves the shared texture as it was.
    const Texture2D authored = *texture;
    auto& quad = Part("Quad", nullptr, material, {0, 0, 0});
    // Shares the first quad's material but stands 5 units behind it, out of reach of the ray, so
    // any change to it would come through the shared material.
    auto& other = Part("Other", nullptr, material, {0, 0, 5});
    world.RunFrames(1);
    engine::InputFeed::PointerDown({540, 960});
    // The button is held for two frames over one point, so the same texel is painted again and
    // adds nothing to the count at the end.
    world.RunFrames(2);
    engine::InputFeed::PointerUp();
    world.RunFrames(1);
    const Texture2D& painted = *quad.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture();
    EXPECT_EQ(painted.GetPixel32(8, 8), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(painted.GetPixel32(2, 2), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(*texture, authored) << "the shared texture keeps its look";
    EXPECT_EQ(other.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(), texture);

    // 100 further to the right, far enough to fall on another texel of the 16 x 16 picture.
    engine::InputFeed::PointerDown({640, 960});
    world.RunFrames(1);
    engine::InputFeed::PointerUp();
    world.RunFrames(1);
    // Fetched from the renderer a second time, so that comparing addresses shows whether the
    // second stroke made another copy.
    const Texture2D& again = *quad.GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture();
    EXPECT_EQ(&again, &painted) << "later strokes paint the same copy";
    int black = 0;
    // Each comparison adds 0 or 1. A new copy made from the shared texture would have lost the
    // first stroke and given 1.
    for (const Color32 texel : again.Pixels()) black += texel == Color32{0, 0, 0, 255};
    EXPECT_EQ(black, 2) << "both strokes' texels are on it";
}

}  // namespace
