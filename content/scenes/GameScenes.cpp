#include "content/scenes/GameScenes.h"
#include "content/scenes/CustomSkinScene.h"
#include "content/scenes/HomeScene.h"
#include "content/scenes/LabelBakingScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/NoInternetCanvas.h"
#include "content/scenes/RatePopup.h"
#include "content/scenes/SelectGunScene.h"
#include "content/scenes/SimulatorScene.h"
#include "content/scenes/SkinScene.h"
#include "content/scenes/UiBuilder.h"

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

using content::UiObject;
using engine::GameObject;
using engine::Transform;
namespace eui = engine::ui;

namespace {

GameObject& CanvasObject(const std::string& name, int sortingOrder) {
    auto& object = UiObject(name, nullptr);
    object.AddComponent<eui::Canvas>().sortingOrder = sortingOrder;
    object.GetComponent<eui::RectTransform>()->Stretch();
    return object;
}

// The loading overlay: a full-screen holder that fades, with a filled bar and an icon riding on it.
GameObject& BuildSplashCanvas(Transform* parent) {
    auto& canvas = CanvasObject("SplashCanvas", 100);
    if (parent) canvas.transform().SetParent(parent, false);
    auto& holder = UiObject("LoadingHolder", &canvas.transform());
    holder.GetComponent<eui::RectTransform>()->Stretch();
    auto& group = holder.AddComponent<eui::CanvasGroup>();
    group.SetAlpha(0);
    holder.AddComponent<eui::Image>().SetColor({0.08f, 0.08f, 0.1f, 1});
    auto& bar = UiObject("LoadingBar", &holder.transform());
    bar.GetComponent<eui::RectTransform>()->Place({0, -600}, {720, 40});
    auto& fill = bar.AddComponent<eui::Image>();
    fill.type = eui::Image::Type::Filled;
    fill.fillMethod = eui::Image::FillMethod::Horizontal;
    auto& icon = UiObject("LoadingIcon", &bar.transform());
    icon.GetComponent<eui::RectTransform>()->Place({0, 0}, {64, 64}, {0, 0.5f});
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
    auto& canvas = CanvasObject(kAdsCanvasTemplate, 200);
    if (parent) canvas.transform().SetParent(parent, false);
    auto& blocker = UiObject(kAdsInputBlocker, &canvas.transform());
    blocker.GetComponent<eui::RectTransform>()->Stretch();
    blocker.AddComponent<eui::Image>().SetColor({0, 0, 0, 0});
    blocker.SetActive(false);

    auto& panel = UiObject(kAdsFakeInterstitialPanel, &canvas.transform());
    panel.GetComponent<eui::RectTransform>()->Stretch();
    panel.AddComponent<eui::Image>().SetColor({0, 0, 0, 0.85f});
    auto& close = UiObject("BtnCloseIntersFake", &panel.transform());
    close.GetComponent<eui::RectTransform>()->Place({-90, -90}, {120, 120}, {1, 1});
    close.AddComponent<eui::Image>().SetColor({1, 1, 1, 0.9f});
    close.AddComponent<eui::Button>();
    auto& label = UiObject("Label", &close.transform());
    label.GetComponent<eui::RectTransform>()->Stretch();
    auto& text = label.AddComponent<eui::Text>();
    text.SetText("X");
    text.raycastTarget = false;
    close.SetActive(false);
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

// The long-lived services of the whole run. The input manager is kept too: the simulator, the painting
// scene, the skin cameras and the tutorial all read it, and a kept object runs before any scene's
// readers in a frame, so they see this frame's pointer.
void BuildStartScene() {
    auto& state = GameObject::Create("GameManager");
    state.AddComponent<GameManager>().isDontDestroyOnLoad = true;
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
}

}  // namespace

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
