/*
 * Builds the scene that shows a gun's skins one at a time. SkinHandler is the hub: it gets three
 * anchor objects for the places a model moves between, the label for the position in the list, and
 * the clicks of the four skin buttons. The back button goes to the main window's component
 * instead. The handler is created before the canvas, so its label is filled in later, once the
 * window exists.
 */
#include "content/scenes/SkinScene.h"

#include "content/scenes/Builders.h"
#include "content/scenes/CustomSkinScene.h"
#include "content/scenes/SimulatorScene.h"
#include "foundation/ButtonClick.h"
#include "platform/ui/RectTransform.h"
#include "workshop/SkinCameraController.h"
#include "workshop/SkinHandler.h"
#include "workshop/SkinSceneMainWindow.h"
#include "workshop/SkinSceneManager.h"

using ButtonClick::ClickSound;
using engine::GameObject;
namespace eui = engine::ui;

namespace {

// A model slides out to the reflection of the side anchor through the middle: twice this far.
constexpr float kSideAnchor = 6;
constexpr engine::Color kFace{1, 1, 1, 0.9f};

// Makes an empty root object whose position alone matters; SkinHandler keeps a handle to it.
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
    // On the same object as SkinHandler, so turning this object turns the models under it.
    holder.AddComponent<SkinCameraController>();
    auto& handler = holder.AddComponent<SkinHandler>();
    // The anchors are roots and not children of the holder, so a drag that turns the holder leaves
    // them at x = 0, -6 and 6.
    handler.middle = Anchor("Middle", 0).handle();
    handler.left = Anchor("Left", -kSideAnchor).handle();
    handler.right = Anchor("Right", kSideAnchor).handle();

    auto& canvas = build::Canvas("SkinSceneCanvas", nullptr);
    auto& window = build::Stretched("MainWindow", &canvas.transform());
    auto& main = window.AddComponent<SkinSceneMainWindow>();
    // Hangs 120 below the middle of the window's top edge.
    handler.indicator = build::Label("Indicator", &window.transform(), {0, -120}, {300, 80}, "", {0.5f, 1})
                            .HandleAs<eui::Text>();
    build::Button("BackButton", &window.transform(), {110, -110}, {140, 140}, kFace, "Back", main,
                  &SkinSceneMainWindow::BackBtnClick, ClickSound::ByAction, {0, 1});
    // Each row joins a button's look and place to the SkinHandler method it calls. The methods
    // must take no arguments and return nothing to fit the pointer type; a further button needs
    // only a further row.
    const struct {
        const char* name;
        engine::Vec2 position;
        engine::Vec2 size;
        const char* caption;
        engine::Vec2 anchor;
        void (SkinHandler::*action)();
    } buttons[] = {
        {"PrevSkinButton", {110, 0}, {160, 160}, "<", {0, 0.5f}, &SkinHandler::SpawnPrevSkin},
        {"NextSkinButton", {-110, 0}, {160, 160}, ">", {1, 0.5f}, &SkinHandler::SpawnNextSkin},
        {"DeleteSkinButton", {-250, 200}, {300, 140}, "Delete", {0.5f, 0}, &SkinHandler::DeleteSkin},
        {"EquipSkinButton", {250, 200}, {300, 140}, "Equip", {0.5f, 0}, &SkinHandler::CustomSceneBtnClick},
    };
    // The pointer from the row is called on handler, the one object shared by these buttons.
    for (const auto& b : buttons)
        build::Button(b.name, &window.transform(), b.position, b.size, kFace, b.caption, handler, b.action,
                      ClickSound::ByAction, b.anchor);
}
