/*
 * SetIcon fills the button from gunSO, and OnClick makes the same gun current before asking for
 * the home scene, whose handler reads the current gun when it starts.
 */
#include "simulator/SelectGunButton.h"

#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "liveops/AnalyticsManager.h"
#include "simulator/GunSourceManager.h"

void SelectGunButton::SetIcon() {
    if (!gunSO) return;
    // A gun without an icon sets a null sprite, so an older picture does not stay.
    if (icon) icon->SetSprite(gunSO->icon ? std::make_shared<const engine::Sprite>(*gunSO->icon) : nullptr);
    if (gunName) gunName->SetText(gunSO->visualName);
}

void SelectGunButton::OnClick() {
    if (!gunSO) return;
    if (GunSourceManager* catalogue = GunSourceManager::Instance.get()) catalogue->FocusGun(*gunSO);
    if (GameManager* manager = GameManager::Instance.get()) manager->LoadScene(GameConfig::HOME_SCENE, "");
    ButtonClick::PlayClickSound();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
        analytics->LogSelectGunEvent(gunSO->keyName);
}
