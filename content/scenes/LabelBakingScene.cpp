#include "content/scenes/LabelBakingScene.h"

#include <memory>
#include <string>

#include "content/guns/GunCatalogue.h"
#include "content/scenes/UiBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "workshop/CompileTexture.h"
#include "workshop/Shop.h"
#include "workshop/TabController.h"

using engine::GameObject;
namespace eui = engine::ui;

namespace {

constexpr int kSide = CompileTexture::kTargetSide;
constexpr int kLabelSide = 128;

template <class T>
void Button(const std::string& name, engine::Transform& parent, engine::Vec2 position,
            const std::string& caption, T& target, void (T::*method)()) {
    auto& object =
        content::ImageObject(name, &parent, position, {300, 120}, {0.5f, 0}, engine::Color::White());
    content::Label(object.transform(), caption);
    object.AddComponent<eui::Button>().onClick.Subscribe([self = target.template HandleAs<T>(), method] {
        if (T* live = self.get()) (live->*method)();
    });
}

engine::TexturePtr Solid(engine::Color32 colour, int side) {
    return std::make_shared<engine::Texture2D>(side, side, colour);
}

}  // namespace

void BuildLabelBakingScene() {
    // The camera looks along +x at the row of models, and at the entered gun from beside it.
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    camera.AddComponent<engine::Camera>().fieldOfView = 40;

    auto& compilerObject = GameObject::Create("CompileTexture");
    auto& compiler = compilerObject.AddComponent<CompileTexture>();
    compiler.mainSkins = {Solid({200, 60, 40, 255}, kSide), Solid({40, 90, 200, 255}, kSide)};
    compiler.labels = {{Solid({250, 220, 30, 255}, kLabelSide)}};

    auto& shopObject = GameObject::Create("Shop");
    auto& shop = shopObject.AddComponent<Shop>();
    for (const auto& gun : content::GunCatalogue()) shop.guns.push_back(gun->pref);
    shop.shopCamera = camera.handle();
    shop.compileTexture = compiler.HandleAs<CompileTexture>();

    auto& canvas = content::UiObject("LabelBakingCanvas", nullptr);
    canvas.GetComponent<eui::RectTransform>()->Stretch();
    canvas.AddComponent<eui::Canvas>();
    auto& tabObject = content::ImageObject("Tab", &canvas.transform(), {-230, 0}, {440, 1200}, {1, 0.5f},
                                           {0.2f, 0.2f, 0.25f, 0.9f});
    auto& tab = tabObject.AddComponent<TabController>();
    tab.tab = tabObject.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    tab.skins = compiler.mainSkins;
    tab.compileTexture = compiler.HandleAs<CompileTexture>();
    tab.skinsParent = tabObject.handle();
    tab.skinPrefab = engine::Template([](engine::Transform* parent) -> GameObject& {
        auto& thumbnail = content::UiObject("SkinThumbnail", parent);
        content::ImageObject("Picture", &thumbnail.transform(), {0, 200}, {300, 300}, {0.5f, 0.5f},
                             engine::Color::White());
        return thumbnail;
    });
    compiler.tabController = tab.HandleAs<TabController>();
    shop.tabController = tab.HandleAs<TabController>();

    Button("OpenCloseTabButton", canvas.transform(), {-360, 100}, "Tab", tab, &TabController::OpenCloseTab);
    Button("SkinsChengeButton", canvas.transform(), {0, 100}, "Skin", tab, &TabController::SkinsChenge);
    Button("MainSkinButton", canvas.transform(), {360, 100}, "Make", compiler, &CompileTexture::MainSkinMake);
    Button("PaintLabelButton", canvas.transform(), {-180, 250}, "Label", compiler,
           &CompileTexture::PaintLabel);
    Button("TurnBackButton", canvas.transform(), {180, 250}, "Undo", compiler, &CompileTexture::TurnBack);
}
