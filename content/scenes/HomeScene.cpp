/*
 * Builds the home scene in dependency order: the gun catalogue and scene manager, an orthographic
 * camera, the main window with its navigation, the library and notices, and last the gun handler
 * with its two arrows. Buttons are bound to a live component as they are created, so each
 * component comes before the buttons that call it. The window, the shop and the gun arrows share
 * one canvas, while the notices get a root canvas with a higher sorting order.
 */
#include "content/scenes/HomeScene.h"

#include "content/scenes/Builders.h"
#include "content/scenes/LibraryWindow.h"
#include "content/scenes/Notices.h"
#include "content/scenes/RatePopup.h"
#include "content/scenes/SimulatorScene.h"
#include "content/scenes/SkinShopPanels.h"
#include "foundation/ButtonClick.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "simulator/HomeSceneGunHandler.h"
#include "ui/HomeSceneMainWindow.h"
#include "ui/HomeSceneManager.h"
#include "ui/HomeSceneUIController.h"
#include "workshop/LibraryUIHandler.h"

using ButtonClick::ClickSound;
using engine::GameObject;
namespace eui = engine::ui;

namespace {

// The slide moves guns by the camera's visible height, so the camera is orthographic; the guns are
// authored along +x, about 6 units long, at the origin.
constexpr engine::Vec3 kCameraPosition{0.5f, 0, -11};
// Half of the visible height, so the view is 12 units high. On a 9:16 screen it is 12 * 9 / 16 =
// 6.75 wide, just enough for a gun about 6 long. With no perspective, the camera's distance does
// not change a gun's size on screen.
constexpr float kCameraHalfHeight = 6;

// The three bottom buttons stand 340 apart and are 300 wide, which leaves gaps of 40 and a row 2 *
// 340 + 300 = 980 wide. A wider button needs new positions as well.
constexpr engine::Vec2 kNavigationSize{300, 140};
constexpr engine::Vec2 kBottom{0.5f, 0};
constexpr engine::Color kGunButtonFace{1, 1, 1, 0.9f};

}  // namespace

void BuildHomeScene() {
    AddGunCatalogue();
    GameObject::Create("HomeSceneManager").AddComponent<HomeSceneManager>();

    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition(kCameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCameraHalfHeight;

    // The window before the gun handler: it hears the first gun the handler shows.
    auto& canvas = build::Canvas("HomeSceneCanvas", nullptr);
    auto& windowObject = build::Stretched("MainWindow", &canvas.transform());
    auto& window = windowObject.AddComponent<HomeSceneMainWindow>();
    // The text starts empty and the window keeps a handle to it, so the name has somewhere to go
    // when the first gun is shown.
    window.gunName = build::Label("GunName", &windowObject.transform(), {0, -260}, {800, 120}, "", {0.5f, 1})
                         .HandleAs<eui::Text>();
    // The window's and the controller's methods play the click sound themselves.
    build::Button("BackButton", &windowObject.transform(), {180, -110}, kNavigationSize,
                  engine::Color::White(), "Back", window, &HomeSceneMainWindow::BackButtonClick,
                  ClickSound::ByAction, {0, 1});
    build::Button("SimulatorButton", &windowObject.transform(), {-340, 240}, kNavigationSize,
                  engine::Color::White(), "Simulator", window, &HomeSceneMainWindow::SimulatorSceneClick,
                  ClickSound::ByAction, kBottom);
    build::Button("CustomSkinButton", &windowObject.transform(), {0, 240}, kNavigationSize,
                  engine::Color::White(), "Custom", window, &HomeSceneMainWindow::CustomSkinButtonClick,
                  ClickSound::ByAction, kBottom);

    auto& controller = windowObject.AddComponent<HomeSceneUIController>();
    // The template is found by name, so it has to be registered before this scene is built;
    // RegisterGameContent calls RegisterRatePopup ahead of the scene registrations. No popup is
    // created at this point.
    controller.rateTemplate = engine::Templates::Find(kRatePopupTemplate);
    controller.libraryUIHandler = AddLibraryWindow().HandleAs<LibraryUIHandler>();
    // Over the library: its saved and deleted notices.
    AddNotices(build::Canvas("NotifyCanvas", nullptr, 6).transform());
    // This button completes the bottom row but is made apart from the other two, because its
    // target is the controller and not the window.
    build::Button("LibraryButton", &windowObject.transform(), {340, 240}, kNavigationSize,
                  engine::Color::White(), "Library", controller, &HomeSceneUIController::LibraryUiOpen,
                  ClickSound::ByAction, kBottom);

    auto& handler = GameObject::Create("HomeSceneGunHandler").AddComponent<HomeSceneGunHandler>();
    // The arrows hang on the canvas beside the main window, not inside it, so hiding the window
    // alone would leave them on screen. They are anchored to the middle of the right and left
    // edges, 110 units in.
    build::Button("NextGunButton", &canvas.transform(), {-110, 0}, {160, 160}, kGunButtonFace, "Next",
                  handler, &HomeSceneGunHandler::SpawnNextGun, ClickSound::ByAction, {1, 0.5f});
    build::Button("PrevGunButton", &canvas.transform(), {110, 0}, {160, 160}, kGunButtonFace, "Prev", handler,
                  &HomeSceneGunHandler::SpawnPrevGun, ClickSound::ByAction, {0, 0.5f});
    AddHomeSkinShop(canvas.transform());
}
