/*
 * Runs sound, crop and analytics in that order. Each step checks for its own manager, so a missing
 * one doesn't stop the others.
 */
#include "workshop/SnapshotButton.h"

#include "foundation/GameConfig.h"
#include "foundation/SoundManager.h"
#include "liveops/AnalyticsManager.h"
#include "workshop/CropperManager.h"

void SnapshotButton::OnClick() {
    if (const auto sound = SoundManager::Instance)
        sound->PlaySFXByPublicSource(GameConfig::SCREENSHOT, 1, true);
    if (const auto cropper = CropperManager::Instance) cropper->SimpleCropImage();
    if (const auto analytics = AnalyticsManager::Instance) analytics->LogEvent("btn_custom_snapshot");
}
