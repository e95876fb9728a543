#include "content/scenes/HomeScene.h"

#include "content/scenes/CustomSkinPanels.h"
#include "content/scenes/LibraryWindow.h"
#include "content/scenes/RatePopup.h"
#include "content/scenes/SceneWidgets.h"
#include "content/scenes/SimulatorScene.h"
#include "content/scenes/SkinShopPanels.h"
#include "content/scenes/UiBuilder.h"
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

using engine::GameObject;
namespace eui = engine::ui;

namespace {

// The slide moves guns by the camera's visible height, so the camera is orthographic; the guns are
// authored along +x, about 6 units long, at the origin.
constexpr engine::Vec3 kCameraPosition{0.5f, 0, -11};
constexpr float kCameraHalfHeight = 6;

// A captioned button whose click runs `method` of `target`; the method plays the click sound itself.
template <class T>
void NavigationButton(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                      engine::Vec2 anchor, const std::string& caption, T& target, void (T::*method)()) {
    auto& object = content::ImageObject(name, &parent, position, {300, 140}, anchor, engine::Color::White());
    content::Label(object.transform(), caption).SetColor(content::kDarkCaption);
    ButtonClick::Bind(object.AddComponent<eui::Button>(), target, method, ButtonClick::ClickSound::ByAction);
}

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
    auto& canvas = scenewidgets::Canvas("HomeSceneCanvas");
    auto& windowObject = content::UiObject("MainWindow", &canvas.transform());
    windowObject.GetComponent<eui::RectTransform>()->Stretch();
    auto& window = windowObject.AddComponent<HomeSceneMainWindow>();
    auto& name = content::UiObject("GunName", &windowObject.transform());
    name.GetComponent<eui::RectTransform>()->Place({0, -260}, {800, 120}, {0.5f, 1});
    auto& nameText = name.AddComponent<eui::Text>();
    nameText.raycastTarget = false;
    window.gunName = nameText.HandleAs<eui::Text>();
    NavigationButton("BackButton", windowObject.transform(), {180, -110}, {0, 1}, "Back", window,
                     &HomeSceneMainWindow::BackButtonClick);
    NavigationButton("SimulatorButton", windowObject.transform(), {-340, 240}, {0.5f, 0}, "Simulator", window,
                     &HomeSceneMainWindow::SimulatorSceneClick);
    NavigationButton("CustomSkinButton", windowObject.transform(), {0, 240}, {0.5f, 0}, "Custom", window,
                     &HomeSceneMainWindow::CustomSkinButtonClick);

    auto& controller = windowObject.AddComponent<HomeSceneUIController>();
    controller.rateTemplate = engine::Templates::Find(kRatePopupTemplate);
    controller.libraryUIHandler = AddLibraryWindow().HandleAs<LibraryUIHandler>();
    // Over the library: its saved and deleted notices.
    AddNotices(scenewidgets::Canvas("NotifyCanvas", 6).transform());
    NavigationButton("LibraryButton", windowObject.transform(), {340, 240}, {0.5f, 0}, "Library", controller,
                     &HomeSceneUIController::LibraryUiOpen);

    auto& handler = GameObject::Create("HomeSceneGunHandler").AddComponent<HomeSceneGunHandler>();
    const auto gunHandler = handler.HandleAs<HomeSceneGunHandler>();

    scenewidgets::ButtonObject("NextGunButton", canvas.transform(), {-110, 0}, {160, 160}, "Next",
                               [gunHandler] {
                                   if (gunHandler) gunHandler->SpawnNextGun();
                               },
                               {1, 0.5f});
    scenewidgets::ButtonObject("PrevGunButton", canvas.transform(), {110, 0}, {160, 160}, "Prev",
                               [gunHandler] {
                                   if (gunHandler) gunHandler->SpawnPrevGun();
                               },
                               {0, 0.5f});
    AddHomeSkinShop(canvas.transform());
}
