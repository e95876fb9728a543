#include "content/scenes/HomeScene.h"

#include "content/scenes/SceneWidgets.h"
#include "content/scenes/SimulatorScene.h"
#include "content/scenes/SkinShopPanels.h"
#include "platform/render/Camera.h"
#include "simulator/HomeSceneGunHandler.h"

using engine::GameObject;

namespace {

// The slide moves guns by the camera's visible height, so the camera is orthographic; the guns are
// authored along +x, about 6 units long, at the origin.
constexpr engine::Vec3 kCameraPosition{0.5f, 0, -11};
constexpr float kCameraHalfHeight = 6;

}  // namespace

void BuildHomeScene() {
    AddGunCatalogue();

    auto& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition(kCameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCameraHalfHeight;

    auto& handler = GameObject::Create("HomeSceneGunHandler").AddComponent<HomeSceneGunHandler>();
    const auto gunHandler = handler.HandleAs<HomeSceneGunHandler>();

    auto& canvas = scenewidgets::Canvas("HomeSceneCanvas");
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
