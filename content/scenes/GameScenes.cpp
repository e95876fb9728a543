#include "content/scenes/GameScenes.h"
#include "content/scenes/Builders.h"
#include "content/scenes/CustomSkinScene.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LabelBakingScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/NoInternetCanvas.h"
#include "content/scenes/RatePopup.h"
#include "content/scenes/SelectGunScene.h"
#include "content/scenes/SimulatorScene.h"
#include "content/scenes/SkinScene.h"

#include "ads/AdsServices.h"
#include "content/SoundTable.h"
#include "content/sdk/VostrelDialogTemplate.h"
#include "foundation/Bootstrapper3rd.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/SoundManager.h"
#include "liveops/LiveopsServices.h"
#include "liveops/NotificationHelper.h"
#include "liveops/NotificationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/VostrelManager.h"
#include "simulator/InputManager.h"
#include "ui/CollectionScrollerController.h"
#include "ui/SplashCanvasController.h"

using engine::GameObject;
using engine::Transform;
namespace eui = engine::ui;

namespace {

// The loading overlay: a full-screen holder that fades, with a filled bar and an icon riding on it.
GameObject& BuildSplashCanvas(Transform* parent) {
    auto& canvas = build::Canvas("SplashCanvas", nullptr, 100).gameObject();
    if (parent) canvas.transform().SetParent(parent, false);
    auto& holder = build::Stretched("LoadingHolder", &canvas.transform());
    auto& group = holder.AddComponent<eui::CanvasGroup>();
    group.SetAlpha(0);
    holder.AddComponent<eui::Image>().SetColor({0.08f, 0.08f, 0.1f, 1});
    auto& fill =
        build::Image("LoadingBar", &holder.transform(), {0, -600}, {720, 40}, engine::Color::White());
    fill.type = eui::Image::Type::Filled;
    fill.fillMethod = eui::Image::FillMethod::Horizontal;
    auto& icon = build::Placed("LoadingIcon", &fill.transform(), {0, 0}, {64, 64}, {0, 0.5f});
    holder.SetActive(false);

    auto& overlay = canvas.AddComponent<SplashCanvasController>();
    overlay.isDontDestroyOnLoad = true;
    overlay.imgLoadingFill = fill.HandleAs<eui::Image>();
    overlay._iconRect = icon.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    overlay.loadingHolder = holder.handle();
    overlay.canvasGroup = group.HandleAs<eui::CanvasGroup>();
    return canvas;
}

// The ads facade's canvas, above everything else: a clear blocker that takes every tap while a mediated
// interstitial is up, and the fake interstitial's dark panel, which holds the medium rectangle in its
// middle and a close button in its top corner.
GameObject& BuildAdsCanvas(Transform* parent) {
    auto& canvas = build::Canvas(kAdsCanvasTemplate, nullptr, 200).gameObject();
    if (parent) canvas.transform().SetParent(parent, false);
    auto& blocker = build::Backdrop(kAdsInputBlocker, &canvas.transform(), {0, 0, 0, 0}).gameObject();
    blocker.SetActive(false);

    auto& panel =
        build::Backdrop(kAdsFakeInterstitialPanel, &canvas.transform(), {0, 0, 0, 0.85f}).gameObject();
    auto& close = build::Button("BtnCloseIntersFake", &panel.transform(), {-90, -90}, {120, 120},
                                {1, 1, 1, 0.9f}, "X", {1, 1});
    close.gameObject().SetActive(false);
    panel.SetActive(false);
    return canvas;
}

engine::Handle<engine::AudioSource> AudioSourceObject(const std::string& name, Transform& parent, bool loop) {
    auto& source = GameObject::Create(name, &parent).AddComponent<engine::AudioSource>();
    source.SetLoop(loop);
    return source.HandleAs<engine::AudioSource>();
}

// The sound service with its three sources as children: one-shots, music (looping), the spray.
void BuildSoundManager() {
    auto& object = GameObject::Create("SoundManager");
    auto& sound = object.AddComponent<SoundManager>();
    sound.isDontDestroyOnLoad = true;
    sound.sortSource = AudioSourceObject("SortSource", object.transform(), false);
    sound.longSource = AudioSourceObject("LongSource", object.transform(), true);
    sound.customSource = AudioSourceObject("CustomSource", object.transform(), false);
    sound.sounds = MakeSounds(GameSoundTable());
}

}  // namespace

// The input manager is kept too: the simulator, the painting scene, the skin cameras and the tutorial
// all read it, and a kept object runs before any scene's readers in a frame, so they see this frame's
// pointer.
GameManager& BuildStartScene() {
    auto& state = GameObject::Create("GameManager").AddComponent<GameManager>();
    state.isDontDestroyOnLoad = true;
    BuildSoundManager();
    GameObject::Create("InputManager").AddComponent<InputManager>().isDontDestroyOnLoad = true;
    AddGunCatalogue();
    engine::Templates::Find("SplashCanvas").Instantiate();
    // The back-end SDK's launch (probe, game-ads post, daily reminder) runs on its manager's first frame;
    // the game's thirty-day schedule starts after it in the same frame, and its cancellation of all the
    // app's notifications leaves the thirty days pending rather than the SDK's one reminder.
    GameObject::Create("VostrelManager").AddComponent<Vostrel::VostrelManager>().isDontDestroyOnLoad = true;
    auto& notifications = GameObject::Create("Notifications");
    notifications.AddComponent<NotificationHelper>();
    notifications.AddComponent<NotificationManager>()._data = NotificationConfig::LoadAuthored();
    GameObject::DontDestroyOnLoad(notifications);
    return state;
}

void RegisterGameContent() {
    RegisterSoundClips(GameSoundTable());
    engine::Templates::Register("SplashCanvas", BuildSplashCanvas);
    engine::Templates::Register(kAdsCanvasTemplate, BuildAdsCanvas);
    RegisterVostrelDialogTemplate();
    engine::Templates::Register("Services", [](Transform* parent) -> GameObject& {
        auto& services = GameObject::Create("Services", parent);
        AddLiveopsServices(services);
        AddAdServices(services);
        BuildNoInternetCanvas(&services.transform());
        return services;
    });
    RegisterRatePopup();
    Bootstrapper3rd::Register();
    engine::StartupHooks::RegisterBeforeSceneLoad("GunListFirstVisit",
                                                  [] { CollectionScrollerController::notFirstTime = false; });

    engine::SceneManager::Register(kStartScene, BuildStartScene);
    engine::SceneManager::Register(kLoadingScene, BuildLoadingScene);
    engine::SceneManager::Register(kLabelBakingScene, BuildLabelBakingScene);
    engine::SceneManager::Register(GameConfig::SELECT_GUN_SCENE, BuildSelectGunScene);
    engine::SceneManager::Register(GameConfig::HOME_SCENE, BuildHomeScene);
    engine::SceneManager::Register(GameConfig::GUN_SIMULATOR_SCENE, BuildGunSimulatorScene);
    engine::SceneManager::Register(GameConfig::SKIN_SCENE, BuildSkinScene);
    engine::SceneManager::Register(GameConfig::CUSTOM_SKIN_SCENE, BuildCustomSkinScene);
}
