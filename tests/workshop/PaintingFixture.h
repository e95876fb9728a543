#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "content/guns/GunVisualTemplate.h"
#include "content/scenes/CustomSkinScene.h"
#include "foundation/GameConfig.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputFeed.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "simulator/GunSourceManager.h"
#include "simulator/GunVisualController.h"
#include "simulator/InputManager.h"
#include "tests/simulator/GunTestSupport.h"
#include "workshop/CustomSkinManager.h"

namespace painttest {

using engine::Color32;
using engine::GameObject;
using engine::InputFeed;
using engine::Texture2D;
using engine::Vec2;
using engine::Vec3;

// A binary fraction, so frame times add up exactly.
inline constexpr float kDt = 1.0f / 64;
inline constexpr float kPartDepth = 0.5f;
inline constexpr int kPartSide = 96;

inline const std::vector<std::string>& PartNames() {
    static const std::vector<std::string> names{"Body", "Grip", "Stock"};
    return names;
}

inline Color32 AuthoredColor(size_t part) {
    return {static_cast<std::uint8_t>(60 + 50 * part), 90, 120, 255};
}

inline engine::TexturePtr Solid(Color32 color, int side = kPartSide) {
    return std::make_shared<Texture2D>(side, side, color);
}

// A gun of three box parts in a row along x, each with its own solid authored texture, and one
// default skin that covers the first part.
inline std::shared_ptr<GunSO> MakePaintGun(const std::string& key = "tg") {
    auto gun = std::make_shared<GunSO>();
    gun->keyName = key;
    gun->visualName = key;
    gun->defaultUnlock = true;
    gun->bulletAmount = 10;
    gun->shootModes = {ShootMode::Singer};
    auto design = std::make_shared<content::GunVisualDesign>();
    design->name = key;
    for (size_t i = 0; i < PartNames().size(); ++i) {
        content::GunPartDesign part;
        part.name = PartNames()[i];
        part.mesh = engine::MeshPrimitives::Box({1.2f, 0.6f, kPartDepth});
        part.position = {-1.3f + 1.3f * static_cast<float>(i), 0, 0};
        part.texture = Solid(AuthoredColor(i));
        part.material = std::make_shared<engine::Material>(part.name);
        part.material->SetMainTexture(part.texture);
        design->parts.push_back(std::move(part));
    }
    gun->pref = engine::Template([design](engine::Transform* parent) -> GameObject& {
        return content::BuildGunVisual(*design, parent);
    });
    DefaultSkinData skin;
    skin.skinName = key + "_camo";
    skin.partName = {PartNames()[0]};
    skin.skinData = {Solid({20, 160, 40, 255})};
    gun->defaultSkinDatas.push_back(std::move(skin));
    return gun;
}

// 2023-11-14 22:13:20 UTC: Unix time 1 700 000 000 s.
inline engine::UtcTime FixedNow() {
    return engine::UtcTime(std::chrono::seconds(1'700'000'000));
}
// The same moment in ticks of 100 ns since 0001-01-01.
inline constexpr const char* kFixedTicks = "638355968000000000";

// The painting scene over a data folder of its own: the long-lived services a phone has by then (sound,
// input, the gun catalogue holding the test gun) and a still clock in UTC.
class PaintingScene : public ::testing::Test {
  public:
    DataFolder data;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> world;
    std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>(FixedNow());
    std::shared_ptr<GunSO> gun;
    SoundManager* sound = nullptr;
    engine::AudioSource* customSource = nullptr;

    PaintingScene() {
        engine::Screen::SetResolution(1080, 1920);
        engine::LocalClock::SetCurrent(std::make_shared<engine::LocalClock>(wall, engine::TimeZone::Utc()));
        engine::SceneManager::Register(GameConfig::CUSTOM_SKIN_SCENE, BuildCustomSkinScene);
        engine::SceneManager::Register("Elsewhere", [] { GameObject::Create("Nothing"); });
    }
    ~PaintingScene() override {
        InputFeed::Reset();
        engine::LocalClock::SetCurrent(nullptr);
    }

    // A fresh run of the app: a new world, the services, and gun assets read from the store.
    void Boot(std::shared_ptr<GunSO> theGun = MakePaintGun()) {
        InputFeed::Reset();
        world.reset();
        world = std::make_unique<engine::Runtime>();
        gun = std::move(theGun);
        {
            engine::World::Batch batch(*world);
            auto& soundObject = GameObject::Create("SoundManager");
            sound = &soundObject.AddComponent<SoundManager>();
            sound->isDontDestroyOnLoad = true;
            customSource = &GameObject::Create("CustomSource", &soundObject.transform())
                                .AddComponent<engine::AudioSource>();
            sound->customSource = customSource->HandleAs<engine::AudioSource>();
            auto spray = std::make_shared<Sound>();
            spray->name = GameConfig::SPRAY_PAINT_LONG;
            spray->clip = engine::AudioClips::Register("spray_test_loop", 2.0);
            sound->sounds = {spray};
            GameObject::Create("InputManager").AddComponent<InputManager>().isDontDestroyOnLoad = true;
            auto& catalogue = GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>();
            catalogue.isDontDestroyOnLoad = true;
            if (gun) catalogue.gunSOs = {gun};
        }
        Frames(2);
    }

    // Opens the painting scene and runs its first frames.
    void Open() {
        ASSERT_TRUE(world->LoadSceneNow(GameConfig::CUSTOM_SKIN_SCENE));
        Frames(2);
        ASSERT_TRUE(CustomSkinManager::Instance);
    }

    void Frames(int n) { world->RunFrames(n, kDt); }

    CustomSkinManager& Manager() const { return *CustomSkinManager::Instance; }
    GunVisualController& Visual() const { return *Manager().gunVisualController; }
    engine::PaintableTexture& Part(size_t i) const { return *Visual().PaintableTextures().at(i); }
    Texture2D& Paint(size_t i) const { return *Part(i).PaintTexture(); }
    std::vector<Texture2D> Look() const {
        std::vector<Texture2D> look;
        for (size_t i = 0; i < Visual().PaintableTextures().size(); ++i) look.push_back(Paint(i));
        return look;
    }
    static std::vector<Texture2D> Authored() {
        std::vector<Texture2D> look;
        for (size_t i = 0; i < PartNames().size(); ++i) look.push_back(*Solid(AuthoredColor(i)));
        return look;
    }

    // A stroke step as a paint tool makes it: the whole part in one colour.
    void Stroke(size_t i, Color32 color) {
        Paint(i).Fill(color);
        Part(i).NotifyModified(false);
    }

    // The screen point of the middle of a part's face turned to the camera.
    Vec2 ScreenOf(size_t i, Vec2 offset = {}) const {
        const engine::Transform& t = Part(i).transform();
        const Vec3 world = t.TransformPoint({offset.x, offset.y, -kPartDepth / 2});
        const Vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Well away from the gun, under no widget.
    static Vec2 OffTheGun() { return {540, 1700}; }

    void Press(Vec2 at) {
        InputFeed::PointerDown(at);
        Frames(1);
    }
    // One step a frame, as a finger travels.
    void DragTo(Vec2 to, int frames = 8) {
        const Vec2 from = InputFeed::PointerPosition();
        for (int k = 1; k <= frames; ++k) {
            InputFeed::PointerMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
            Frames(1);
        }
    }
    void Release() {
        InputFeed::PointerUp();
        Frames(1);
    }

    // A widget of the scene's canvas centred on a screen point.
    GameObject& Widget(Vec2 centre, Vec2 size = {300, 200}) {
        GameObject* canvas = GameObject::Find("CustomSkinSceneCanvas");
        EXPECT_NE(canvas, nullptr);
        auto& widget = GameObject::Create("Panel", &canvas->transform());
        widget.SetLayer(engine::Layers::UI);
        widget.AddComponent<engine::ui::RectTransform>().Place(centre - Vec2{540, 960}, size);
        widget.AddComponent<engine::ui::Image>();
        Frames(1);
        return widget;
    }

    std::vector<engine::AudioPlay> SprayPlays() const {
        return engine::AudioBackend::Instance().PlaysOf("spray_test_loop");
    }
    bool SprayPlaying() const { return customSource && customSource->isPlaying(); }
};

}  // namespace painttest
