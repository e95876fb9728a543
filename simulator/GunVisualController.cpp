#include "simulator/GunVisualController.h"

#include <algorithm>

#include "foundation/GameConfig.h"
#include "foundation/GameUtility.h"
#include "foundation/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "simulator/GunSO.h"
#include "simulator/InputManager.h"
#include "workshop/CustomSkinCameraController.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/PaintableHitTest.h"

using engine::PaintableTexture;

std::string GunVisualController::PartKey(const PaintableTexture& part, const std::string& skinName) {
    return part.gameObject().name() + skinName;
}

void GunVisualController::Initialize(std::shared_ptr<GunSO> gunSO, bool loadCurrentSkin) {
    source = std::move(gunSO);
    paintableTextures.clear();
    for (PaintableTexture* part : gameObject().GetComponentsInChildren<PaintableTexture>())
        paintableTextures.push_back(part->HandleAs<PaintableTexture>());
    // The preview flag of a stroke step does not matter here.
    paintSubscriptions.clear();
    for (const auto& part : paintableTextures)
        paintSubscriptions.push_back(part->OnModified.SubscribeScoped([this](bool) { OnPaintModified(); }));
    LoadCurrentSkin(loadCurrentSkin);
}

void GunVisualController::OnPaintModified() {
    modified = true;
    stateModify = true;
    // Paint changes only in the painting scene; elsewhere the visual stays silent.
    if (CustomSkinManager::Instance) OnFingerDown();
}

namespace {

bool IsColourState(CustomSkinStates state) {
    return state == CustomSkinStates::ColorMode || state == CustomSkinStates::ReplaceColorMode;
}

bool PointerHeld() {
    const auto input = InputManager::Instance;
    return input && input->leftMouse;
}

}  // namespace

bool GunVisualController::IsClickWeapon() {
    const engine::Camera* camera = Ozmira::GameUtility::Camera();
    return camera && BoxCastHitsPaintable(*camera, engine::Input::pointerPosition(),
                                          CustomSkinCameraController::offsetCast);
}

void GunVisualController::OnFingerDown() {
    // The conditions in their order: a colour state, the pointer on the gun, no loop yet, a held finger.
    const auto manager = CustomSkinManager::Instance;
    if (!manager || !IsColourState(manager->CustomSkinStates())) return;
    if (!IsClickWeapon() || playingSpraySound || !PointerHeld()) return;
    playSpraySound_Co = StartCoroutine(PlaySpraySound_IE());
}

engine::Routine GunVisualController::PlaySpraySound_IE() {
    playingSpraySound = true;
    if (auto sound = SoundManager::Instance) sound->PlayCustomSource(GameConfig::SPRAY_PAINT_LONG, 1);
    co_await engine::WaitUntil([this] { return !IsClickWeapon() || !PointerHeld(); });
    StopSpraySound();
}

void GunVisualController::StopSpraySound() {
    if (auto sound = SoundManager::Instance) sound->StopCustomSource();
    playingSpraySound = false;
}

void GunVisualController::OnFingerUp() {
    const auto manager = CustomSkinManager::Instance;
    if (!manager || !IsColourState(manager->CustomSkinStates())) return;
    StopSpraySound();
    StopCoroutine(playSpraySound_Co);
}

void GunVisualController::OnDisable() {
    // Deactivation and destruction stop the loop's routine before it can stop its sound.
    if (playingSpraySound) StopSpraySound();
}

void GunVisualController::LoadCurrentSkin(bool isLoad) {
    for (const auto& part : paintableTextures)
        if (part) part->Activate();
    if (isLoad && source) LoadIntoParts(source->currentSkin);
    modified = false;
    stateModify = false;
}

void GunVisualController::LoadSkin(const std::string& skinName) {
    LoadIntoParts(skinName);
}

void GunVisualController::LoadIntoParts(const std::string& skinName) {
    // A skin the gun lists was stored whole; a part missing from it was lost, and shows unpainted
    // rather than keeping paint of another skin.
    const bool listed = source && std::find(source->skinNames.begin(), source->skinNames.end(), skinName) !=
                                      source->skinNames.end();
    std::string missing;
    // A damaged part is reported by the toolkit and keeps its paint; the other parts still load.
    for (const auto& part : paintableTextures) {
        if (!part) continue;
        if (part->LoadFromPrefs(PartKey(*part, skinName)) != PaintableTexture::LoadResult::Absent || !listed)
            continue;
        part->ClearToAuthored();
        missing += (missing.empty() ? "" : ", ") + part->gameObject().name();
    }
    if (!missing.empty())
        engine::Log::Warning("Skin " + skinName + " of " + source->keyName + " has no texture for " +
                             missing + "; shown unpainted");
}

bool GunVisualController::SaveSkin(const std::string& skinName) {
    stateModify = false;
    // Every part, then one commit: a skin is stored whole or not at all.
    std::vector<const PaintableTexture*> parts;
    std::vector<std::string> keys;
    for (const auto& part : paintableTextures)
        if (part) {
            parts.push_back(part.get());
            keys.push_back(PartKey(*part, skinName));
        }
    auto& store = engine::PreferenceStore::Shared();
    const bool written =
        PaintableTexture::WriteAllToPrefs(parts, keys, store) == static_cast<int>(parts.size());
    return store.Save() && written;
}

void GunVisualController::DeleteSkin(const std::string& skinName) {
    for (const auto& part : paintableTextures)
        if (part) PaintableTexture::DeleteFromPrefs(PartKey(*part, skinName));
}

void GunVisualController::ClearAll() {
    stateModify = false;
    for (const auto& part : paintableTextures)
        if (part) part->ClearToAuthored();
}
