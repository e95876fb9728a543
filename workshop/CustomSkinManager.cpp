#include "workshop/CustomSkinManager.h"

#include <algorithm>
#include <random>

#include "platform/clock/LocalClock.h"
#include "platform/device/DeviceRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "simulator/GunSourceManager.h"
#include "workshop/SkinShopButton.h"

using State = ::CustomSkinStates;

namespace {

// Ticks of 100 ns from 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr std::int64_t kTicksToUnixEpoch = 621'355'968'000'000'000;
// The random part of a skin name is drawn from 0..998.
constexpr int kNameDrawEnd = 999;
// Redraws before the free numbers are searched in order.
constexpr int kNameRedraws = 64;

template <class T>
engine::Handle<T> FirstInChildren(engine::GameObject& root) {
    T* tool = root.GetComponentInChildren<T>();
    return tool ? tool->template HandleAs<T>() : engine::Handle<T>();
}

template <class T>
void SetToolActive(const engine::Handle<T>& tool, bool active) {
    if (T* t = tool.get()) t->gameObject().SetActive(active);
}

}  // namespace

// ---- wake and first frame ------------------------------------------------------------------------------

void CustomSkinManager::Awake() {
    ApplySingletonConvention(*this);
}

void CustomSkinManager::OnEnable() {
    selectSkinSubscription = SkinShopButton::OnSelectSkin.SubscribeScoped([this] { OnSelectDefaultSkin(); });
}

void CustomSkinManager::OnDisable() {
    selectSkinSubscription.Reset();
}

void CustomSkinManager::Start() {
    // The tools are active descendants as the scene opens; they are found before switching them off.
    paintSphere = FirstInChildren<engine::PaintSphere>(gameObject());
    paintDecal = FirstInChildren<engine::PaintDecal>(gameObject());
    paintReplace = FirstInChildren<engine::PaintReplace>(gameObject());
    customSkinStates = State::Preview;
    SetupToolWithState();
    const auto catalogue = GunSourceManager::Instance;
    gunSO = catalogue ? catalogue->CurrentGun() : nullptr;
    if (!gunSO) {
        engine::Log::Error("CustomSkinManager: there is no current gun to paint");
        return;
    }
    SpawnGun();
    // Each visit begins without a working copy.
    if (auto* visual = gunVisualController.get()) visual->DeleteSkin(createSkinKey);
}

void CustomSkinManager::SpawnGun() {
    engine::GameObject* holder = gunHolder.get();
    engine::GameObject* copy = gunSO->pref.Instantiate(holder ? &holder->transform() : &transform());
    GunVisualController* visual = copy ? copy->GetComponent<GunVisualController>() : nullptr;
    if (!visual) {
        engine::Log::Error("CustomSkinManager: the visual of " + gunSO->keyName +
                           " has no GunVisualController");
        return;
    }
    gunVisualController = visual->HandleAs<GunVisualController>();
    visual->Initialize(gunSO, true);
    OnSpawnGun.Raise(gunSO, gunVisualController);
}

// ---- tools ---------------------------------------------------------------------------------------------

void CustomSkinManager::SetupToolWithState() {
    switch (customSkinStates) {
        case State::Preview:
            DisableAllTools();
            break;
        case State::ColorMode:
            DisableAllTools();
            SetToolActive(paintSphere, true);
            break;
        case State::StickerMode:
            DisableAllTools();
            SetToolActive(paintDecal, true);
            break;
        case State::ReplaceColorMode:
            DisableAllTools();
            SetToolActive(paintReplace, true);
            break;
    }
}

void CustomSkinManager::DisableAllTools() {
    SetToolActive(paintDecal, false);
    SetToolActive(paintSphere, false);
    SetToolActive(paintReplace, false);
}

void CustomSkinManager::SwicthState(State state) {
    customSkinStates = state;
    SetupToolWithState();
}

void CustomSkinManager::MainMenuState() {
    SwicthState(State::Preview);
}

void CustomSkinManager::SettingPaintColor(const PaintingColorSO& paintingColorSO) {
    SwicthState(State::ColorMode);
    if (auto* sphere = paintSphere.get()) sphere->color = paintingColorSO.color;
}

void CustomSkinManager::SettingPaintColor(const PaintingColorSO& paintingColorSO, float size) {
    SettingPaintColor(paintingColorSO);
    if (auto* sphere = paintSphere.get()) sphere->transform().SetLocalScale({size, size, size});
}

void CustomSkinManager::SettingPaintDecal(const StickerSO& stickerSO) {
    SwicthState(State::StickerMode);
    auto* decal = paintDecal.get();
    if (!decal) return;
    // The decal tool paints from a texture of its own; the sprite's picture is shared and read-only.
    const auto& picture = stickerSO.icon ? stickerSO.icon->Texture() : nullptr;
    decal->texture = picture ? std::make_shared<engine::Texture2D>(*picture) : nullptr;
}

void CustomSkinManager::SettingPaintReplaceColor(const PaintingColorSO& paintingColorSO) {
    SwicthState(State::ReplaceColorMode);
    if (auto* replace = paintReplace.get()) replace->color = paintingColorSO.color;
}

// ---- working copy and undo -----------------------------------------------------------------------------

void CustomSkinManager::SaveSkin() {
    if (auto* visual = gunVisualController.get()) visual->SaveSkin(createSkinKey);
}

void CustomSkinManager::LoadSkin() {
    if (auto* visual = gunVisualController.get()) visual->LoadSkin(createSkinKey);
}

void CustomSkinManager::ClearCurrentStep(std::function<void()> successCallback) {
    // Nothing painted since the checkpoint: nothing to undo, and no notice.
    auto* visual = gunVisualController.get();
    if (!visual || !visual->StateModify()) return;
    visual->ClearAll();
    LoadSkin();
    StartCoroutine(ClearCurrentStepCallback(std::move(successCallback)));
}

engine::Routine CustomSkinManager::ClearCurrentStepCallback(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (action) action();
}

void CustomSkinManager::ResetAll() {
    auto* visual = gunVisualController.get();
    if (!visual) return;
    visual->ClearAll();
    visual->DeleteSkin(createSkinKey);
}

void CustomSkinManager::OnSelectDefaultSkin() {
    // The applied default skin is both the undo point and the saved state.
    SaveSkin();
    if (auto* visual = gunVisualController.get()) visual->CompleteSkin();
}

// ---- saving to the skin list ---------------------------------------------------------------------------

bool CustomSkinManager::IsSkinSaved() const {
    // Without a gun nothing can have been painted.
    const auto* visual = gunVisualController.get();
    return !visual || !visual->Modified();
}

int CustomSkinManager::Draw(int minInclusive, int maxExclusive) const {
    if (randomRange) return randomRange(minInclusive, maxExclusive);
    return std::uniform_int_distribution<int>(minInclusive,
                                              maxExclusive - 1)(engine::DeviceRandom::Generator());
}

std::string CustomSkinManager::CreateSkinName() const {
    if (!gunSO) return {};
    const std::int64_t ticks =
        engine::LocalClock::Current()->NowLocal().time_since_epoch().count() + kTicksToUnixEpoch;
    const std::string stem = gunSO->keyName + std::to_string(ticks) + "_";
    // A name in use would overwrite that skin's stored paint: the gun's skins, its default skins (also
    // those not yet unlocked) and its base skin are all taken.
    const auto taken = [&](const std::string& name) {
        const auto& names = gunSO->skinNames;
        if (name == gunSO->keyName || std::find(names.begin(), names.end(), name) != names.end()) return true;
        return std::any_of(gunSO->defaultSkinDatas.begin(), gunSO->defaultSkinDatas.end(),
                           [&](const DefaultSkinData& skin) { return skin.skinName == name; });
    };
    int number = 0;
    for (int attempt = 0; attempt < kNameRedraws; ++attempt) {
        // A draw outside the range (a scripted source) is folded back into it.
        number = ((Draw(0, kNameDrawEnd) % kNameDrawEnd) + kNameDrawEnd) % kNameDrawEnd;
        if (!taken(stem + std::to_string(number))) return stem + std::to_string(number);
    }
    // The draws keep landing on taken names (a still clock and a stuck source): take the next free one.
    for (int step = 1; step < kNameDrawEnd; ++step) {
        const std::string name = stem + std::to_string((number + step) % kNameDrawEnd);
        if (!taken(name)) return name;
    }
    return {};
}

bool CustomSkinManager::SaveSkinToCategory() {
    auto* visual = gunVisualController.get();
    if (!gunSO || !visual) {
        engine::Log::Warning("CustomSkinManager: no gun has been spawned; nothing to save");
        return false;
    }
    const std::string name = CreateSkinName();
    if (name.empty()) {
        engine::Log::Error(
            "CustomSkinManager: every skin name of this moment is taken; the skin is not saved");
        return false;
    }
    // Listing the skin and storing its paint, paint first (see AddPaintedSkin).
    if (!gunSO->AddPaintedSkin(name, *visual)) return false;
    visual->CompleteSkin();
    return true;
}
