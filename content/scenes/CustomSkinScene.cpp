#include "content/scenes/CustomSkinScene.h"

#include <memory>

#include "content/scenes/Builders.h"
#include "content/scenes/CustomSkinPanels.h"
#include "content/scenes/SimulatorScene.h"
#include "content/scenes/SkinShopPanels.h"
#include "content/scenes/SnapshotOverlay.h"
#include "content/workshop/SkinSources.h"
#include "platform/engine/GameObject.h"
#include "platform/inject/Container.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintReplace.h"
#include "platform/paint/PaintSphere.h"
#include "platform/render/Camera.h"
#include "simulator/InputManager.h"
#include "workshop/CustomSkinCameraController.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/CustomSkinSourceInstaller.h"
#include "workshop/CustomSkinSourceManager.h"

using engine::GameObject;

namespace {

// Brush sizes are in world units at tool scale 1; the colour panel scales the sphere by 1 or 2.
constexpr float kSphereRadius = 0.12f;
constexpr float kSphereHardness = 0.8f;
constexpr float kReplaceRadius = 0.15f;
constexpr float kReplaceTolerance = 0.2f;
constexpr float kStickerSize = 0.6f;
constexpr float kStickerDepth = 0.3f;

// The three tools, each on a child object of the manager, all active as the scene opens: the manager
// finds them on its first frame and then switches them by its state.
void AddTools(GameObject& manager) {
    auto& sphere =
        GameObject::Create("PaintSphere", &manager.transform()).AddComponent<engine::PaintSphere>();
    sphere.radius = kSphereRadius;
    sphere.hardness = kSphereHardness;

    auto& decal = GameObject::Create("PaintDecal", &manager.transform()).AddComponent<engine::PaintDecal>();
    decal.size = kStickerSize;
    decal.depth = kStickerDepth;

    auto& replace =
        GameObject::Create("PaintReplace", &manager.transform()).AddComponent<engine::PaintReplace>();
    replace.radius = kReplaceRadius;
    replace.tolerance = kReplaceTolerance;
}

}  // namespace

void AddCustomSkinCamera() {
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.transform().SetPosition({kCustomSkinCameraX, kCustomSkinCameraY, kCustomSkinCameraZ});
    camera.AddComponent<engine::Camera>().fieldOfView = kCustomSkinCameraFieldOfView;
}

void BuildCustomSkinScene() {
    // The container first, so it binds before anything else of the scene wakes.
    auto installer = std::make_shared<CustomSkinSourceInstaller>();
    installer->customSkinSource = {content::PaintingColors(), content::Stickers()};
    GameObject::Create("SceneContext").AddComponent<engine::inject::SceneContext>().AddInstaller(installer);

    // The catalogue and the input before everything that reads them.
    AddGunCatalogue();
    GameObject::Create("InputManager").AddComponent<InputManager>();

    AddCustomSkinCamera();

    // The drag turns the holder, and the gun with it. It is created before the tools, so each frame it
    // decides about a new press (and switches the tools off for it) before any tool reads the press.
    auto& holder = GameObject::Create("GunHolder");
    holder.AddComponent<CustomSkinCameraController>();

    auto& sources = GameObject::Create("CustomSkinSourceManager").AddComponent<CustomSkinSourceManager>();
    sources.paintingColorSOs = content::PaintingColors();
    sources.stickerSOs = content::Stickers();

    auto& managerObject = GameObject::Create("CustomSkinManager");
    managerObject.AddComponent<CustomSkinManager>().gunHolder = holder.handle();
    AddTools(managerObject);

    // The home of the task panels and buttons.
    auto& canvas = build::Canvas("CustomSkinSceneCanvas", nullptr);
    AddCustomSceneSkinShop(canvas.transform());
    AddCustomSkinPanels(canvas.transform());
    AddSnapshots(canvas.transform());
}
