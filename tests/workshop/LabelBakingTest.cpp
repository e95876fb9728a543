#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/input/InputFeed.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/LabelKernels.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "workshop/CompileTexture.h"
#include "workshop/LabelSpawner.h"
#include "workshop/Shop.h"
#include "workshop/TabController.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Texture2D;

constexpr Color32 kSkin{10, 200, 30, 255};
constexpr Color32 kLabel{250, 0, 0, 255};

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
        world.RunFrames(1);
        compiler->MainSkinMake();
    }
    void BakeAt(float u, float v) {
        compiler->hit.textureCoord = {u, v};
        compiler->CompileTextureShader();
    }
};

TEST_F(LabelBaking, TheMainSkinFillsTheWorkingSkinAndTheLabelLandsAtTheHit) {
    EXPECT_EQ(compiler->newSkin->GetPixel32(5, 5), kSkin);
    compiler->labels[0].scale = 1;
    BakeAt(0.5f, 0.25f);
    EXPECT_EQ(compiler->newSkin->GetPixel32(1024, 512), kLabel);
    EXPECT_EQ(compiler->newSkin->GetPixel32(1024 + 40, 512), kSkin) << "the label is 64 texels wide";
}

TEST_F(LabelBaking, TurnBackUndoesOneBakeOnly) {
    BakeAt(0.25f, 0.25f);
    const Texture2D afterFirst = *compiler->newSkin;
    BakeAt(0.75f, 0.75f);
    compiler->TurnBack();
    EXPECT_EQ(*compiler->newSkin, afterFirst);
    compiler->TurnBack();
    EXPECT_EQ(*compiler->newSkin, afterFirst) << "one step of undo";
}

TEST(LabelKernels, TheMainSkinRepeatsPastItsEdgesByTheOffsets) {
    Texture2D skin(4, 4, {0, 0, 0, 255});
    skin.SetPixel32(0, 0, {255, 255, 255, 255});
    Texture2D result(8, 8);
    engine::LabelKernels::MainSkin(result, skin, 1, 0);
    EXPECT_EQ(result.GetPixel32(3, 0).r, 255);
    EXPECT_EQ(result.GetPixel32(7, 4).r, 255);
    EXPECT_EQ(result.GetPixel32(0, 0).r, 0);
}

struct Tab : ::testing::Test {
    engine::Runtime world;
    TabController* tab = nullptr;

    void SetUp() override {
        auto& object = GameObject::Create("Tab");
        object.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition({-230, 40});
        tab = &object.AddComponent<TabController>();
        tab->tab = object.GetComponent<engine::ui::RectTransform>()->HandleAs<engine::ui::RectTransform>();
        world.RunFrames(1);
    }
    float X() const { return tab->tab->anchoredPosition().x; }
};

TEST_F(Tab, TheFirstPressSlidesItOutAndTheSecondBack) {
    tab->OpenCloseTab();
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
        shop->z = 2;
        const engine::Template model(
            [](engine::Transform* parent) -> GameObject& { return GameObject::Create("Model", parent); });
        shop->guns = {model, model, model};
        shop->shopCamera = GameObject::Create("ShopCamera").handle();
        world.RunFrames(1);
    }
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
    Press("right");
    Press("d");
    EXPECT_EQ(shop->currentIndex, 2);
    const engine::Vec3 aim = shop->newPosition;
    Press("right");
    EXPECT_EQ(shop->currentIndex, 2);
    EXPECT_EQ(shop->newPosition, aim) << "re-aimed at the same model";
    Press("a");
    EXPECT_EQ(shop->currentIndex, 1);
    world.RunFor(10);
    EXPECT_NEAR(shop->shopCamera->transform().position().z, shop->newGunsArray[1]->transform().position().z,
                0.01f);
}

TEST_F(Carousel, ReturnEntersTheModelInViewAndTheKeysStop) {
    Press("right");
    Press("return");
    EXPECT_TRUE(shop->createOnce);
    ASSERT_TRUE(shop->target);
    EXPECT_EQ(shop->target->transform().position(), engine::Vec3::Zero());
    Press("left");
    EXPECT_EQ(shop->currentIndex, 1);
}

}  // namespace

namespace {

// A white quad of a 16 x 16 texture in front of the pen's camera.
TEST(Pen, HoldingTheButtonBlackensTheTexelUnderTheMouse) {
    engine::Runtime world;
    auto& camera = GameObject::Create("PenCamera");
    camera.transform().SetPosition({0, 0, -3});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<LabelSpawner>();
    auto texture = std::make_shared<Texture2D>(16, 16, Color32{255, 255, 255, 255});
    auto material = std::make_shared<engine::Material>("Quad");
    material->SetMainTexture(texture);
    auto& quad = GameObject::Create("Quad");
    const auto mesh = engine::MeshPrimitives::Quad(2, 2);
    quad.AddComponent<engine::MeshFilter>(mesh);
    quad.AddComponent<engine::MeshRenderer>(material);
    quad.AddComponent<engine::MeshCollider>(mesh);
    world.RunFrames(1);
    EXPECT_EQ(texture->GetPixel32(8, 8), (Color32{255, 255, 255, 255}));
    engine::InputFeed::PointerDown({540, 960});
    world.RunFrames(2);
    engine::InputFeed::PointerUp();
    world.RunFrames(1);
    EXPECT_EQ(texture->GetPixel32(8, 8), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel32(2, 2), (Color32{255, 255, 255, 255}));
}

}  // namespace
