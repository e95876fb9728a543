#include "simulator/GunVisualController.h"

#include "platform/engine/GameObject.h"
#include "simulator/GunSO.h"

using engine::PaintableTexture;

std::string GunVisualController::PartKey(const PaintableTexture& part, const std::string& skinName) {
    return part.gameObject().name() + skinName;
}

void GunVisualController::Initialize(std::shared_ptr<GunSO> gunSO, bool loadCurrentSkin) {
    // 1.
    source = std::move(gunSO);
    // 2.
    paintableTextures.clear();
    for (PaintableTexture* part : gameObject().GetComponentsInChildren<PaintableTexture>())
        paintableTextures.push_back(part->HandleAs<PaintableTexture>());
    // 3. The preview flag of a stroke step does not matter here.
    paintSubscriptions.clear();
    for (const auto& part : paintableTextures)
        paintSubscriptions.push_back(part->OnModified.SubscribeScoped([this](bool) { OnPaintModified(); }));
    // 4.
    LoadCurrentSkin(loadCurrentSkin);
}

void GunVisualController::OnPaintModified() {
    modified = true;
    stateModify = true;
}

void GunVisualController::LoadCurrentSkin(bool isLoad) {
    for (const auto& part : paintableTextures) {
        if (!part) continue;
        part->Activate();
        if (isLoad && source) part->LoadFromPrefs(PartKey(*part, source->currentSkin));
    }
    modified = false;
    stateModify = false;
}

void GunVisualController::LoadSkin(const std::string& skinName) {
    // A damaged part is reported by the toolkit and keeps its paint; the other parts still load.
    for (const auto& part : paintableTextures)
        if (part) part->LoadFromPrefs(PartKey(*part, skinName));
}

void GunVisualController::SaveSkin(const std::string& skinName) {
    stateModify = false;
    for (const auto& part : paintableTextures)
        if (part) part->SaveToPrefs(PartKey(*part, skinName));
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
