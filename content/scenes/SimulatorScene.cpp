#include "content/scenes/SimulatorScene.h"

#include <memory>

#include "content/guns/GunCatalogue.h"
#include "content/scenes/SimulatorHud.h"
#include "platform/engine/GameObject.h"
#include "platform/inject/Container.h"
#include "platform/render/Camera.h"
#include "simulator/FlashlightPlugin.h"
#include "simulator/GunSourceManager.h"
#include "simulator/InputManager.h"
#include "simulator/SimulatorSceneInstaller.h"
#include "simulator/SimulatorSceneManager.h"

using engine::GameObject;

namespace {

// Where the camera looks from: the guns are authored along +x, about 6 units long, at the origin.
constexpr engine::Vec3 kCameraPosition{0.5f, 0.2f, -11};

}  // namespace

void AddGunCatalogue() {
    auto& catalogue = GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>();
    catalogue.isDontDestroyOnLoad = true;
    catalogue.gunSOs = content::GunCatalogue();
}

void BuildGunSimulatorScene() {
    // The container first, so it binds before anything else of the scene wakes.
    auto& context = GameObject::Create("SceneContext").AddComponent<engine::inject::SceneContext>();
    context.AddInstaller(std::make_shared<SimulatorSceneInstaller>());

    // The catalogue and the input before the simulator: their first frames and per-frame samples come
    // first.
    AddGunCatalogue();
    GameObject::Create("InputManager").AddComponent<InputManager>();

    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.transform().SetPosition(kCameraPosition);
    camera.AddComponent<engine::Camera>().fieldOfView = 40;

    // The gun is spawned under the manager; the flashlight bridge sits beside it.
    auto& simulator = GameObject::Create("SimulatorSceneManager");
    simulator.AddComponent<SimulatorSceneManager>();
    simulator.AddComponent<FlashlightPlugin>();

    // The HUD after the simulator, which has created the settings its controls push.
    BuildSimulatorHud();
}
