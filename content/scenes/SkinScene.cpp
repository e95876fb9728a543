#include "content/scenes/SkinScene.h"

#include "content/scenes/CustomSkinScene.h"
#include "content/scenes/SceneWidgets.h"
#include "content/scenes/SimulatorScene.h"
#include "platform/ui/RectTransform.h"
#include "workshop/SkinCameraController.h"
#include "workshop/SkinHandler.h"
#include "workshop/SkinSceneMainWindow.h"
#include "workshop/SkinSceneManager.h"

using engine::GameObject;
namespace eui = engine::ui;

namespace {

// A model slides out to the reflection of the side anchor through the middle: twice this far.
constexpr float kSideAnchor = 6;

GameObject& Anchor(const char* name, float x) {
    auto& anchor = GameObject::Create(name);
    anchor.transform().SetPosition({x, 0, 0});
    return anchor;
}

}  // namespace

void BuildSkinScene() {
    AddGunCatalogue();
    GameObject::Create("SkinSceneManager").AddComponent<SkinSceneManager>();

    AddCustomSkinCamera();

    // The models are children of the handler; a drag turns them with it.
    auto& holder = GameObject::Create("SkinHandler");
    holder.AddComponent<SkinCameraController>();
    auto& handler = holder.AddComponent<SkinHandler>();
    handler.middle = Anchor("Middle", 0).handle();
    handler.left = Anchor("Left", -kSideAnchor).handle();
    handler.right = Anchor("Right", kSideAnchor).handle();
    const auto skins = handler.HandleAs<SkinHandler>();

    auto& canvas = scenewidgets::Canvas("SkinSceneCanvas");
    auto& window = scenewidgets::UiObject("MainWindow", &canvas.transform());
    window.GetComponent<eui::RectTransform>()->Stretch();
    const auto main = window.AddComponent<SkinSceneMainWindow>().HandleAs<SkinSceneMainWindow>();
    handler.indicator =
        scenewidgets::Label("Indicator", window.transform(), {0, -120}, {300, 80}, "", {0.5f, 1})
            .HandleAs<eui::Text>();
    auto bind = [skins](void (SkinHandler::*action)()) {
        return [skins, action] {
            if (SkinHandler* h = skins.get()) (h->*action)();
        };
    };
    scenewidgets::ButtonObject("BackButton", window.transform(), {110, -110}, {140, 140}, "Back",
                               [main] {
                                   if (main) main->BackBtnClick();
                               },
                               {0, 1});
    scenewidgets::ButtonObject("PrevSkinButton", window.transform(), {110, 0}, {160, 160}, "<",
                               bind(&SkinHandler::SpawnPrevSkin), {0, 0.5f});
    scenewidgets::ButtonObject("NextSkinButton", window.transform(), {-110, 0}, {160, 160}, ">",
                               bind(&SkinHandler::SpawnNextSkin), {1, 0.5f});
    scenewidgets::ButtonObject("DeleteSkinButton", window.transform(), {-250, 200}, {300, 140}, "Delete",
                               bind(&SkinHandler::DeleteSkin), {0.5f, 0});
    scenewidgets::ButtonObject("EquipSkinButton", window.transform(), {250, 200}, {300, 140}, "Equip",
                               bind(&SkinHandler::CustomSceneBtnClick), {0.5f, 0});
}
