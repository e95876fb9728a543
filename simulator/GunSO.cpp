#include "simulator/GunSO.h"

#include <algorithm>
#include <random>

#include "platform/clock/LocalClock.h"
#include "platform/device/DeviceRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "simulator/GunVisualController.h"

namespace {

// Ticks of 100 ns from 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr std::int64_t kTicksToUnixEpoch = 621'355'968'000'000'000;

engine::SaveStore& Store() {
    return engine::SaveStore::Shared();
}

int RandomPictureNumber() {
    return std::uniform_int_distribution<int>(0, 998)(engine::DeviceRandom::Generator());
}

}  // namespace

void GunSO::Initialize() {
    // A gun unlocked by design never reads its stored flag.
    isUnlock = defaultUnlock ? true : Store().Load<bool>(LockStatKeyName + keyName, false);
    // The two lists cannot be rebuilt from what they name (a deleted skin's textures and a removed
    // picture's file stay on purpose): a damaged one is kept aside before the next save replaces it.
    skinNames = Store().LoadOrKeepAside<std::vector<std::string>>(AllSkinKeyName + keyName, {});
    currentSkin = Store().Load<std::string>(CurrentSkinName + keyName, keyName);
    captureKeyNames = Store().LoadOrKeepAside<std::vector<std::string>>(AllCaptureKeyName + keyName, {});
    CheckDefaultSkin();
}

bool GunSO::Shoot(bool autoReload) {
    if (currentBulletAmount >= 1) {
        --currentBulletAmount;
        OnCurrentBulletChange.Raise();
        return true;
    }
    // A gun with no magazine to refill cannot fire either: a refill would leave it below zero.
    if (!autoReload || bulletAmount < 1) return false;
    // The refill and the shot each tell the counter.
    currentBulletAmount = bulletAmount;
    OnCurrentBulletChange.Raise();
    --currentBulletAmount;
    OnCurrentBulletChange.Raise();
    return true;
}

void GunSO::ReloadBullet() {
    currentBulletAmount = bulletAmount;
    OnCurrentBulletChange.Raise();
}

void GunSO::UpdateCurrentBulletAmount(int amount) {
    currentBulletAmount = amount;
    OnCurrentBulletChange.Raise();
}

bool GunSO::HaveShootMode(ShootMode shootMode) const {
    return std::find(shootModes.begin(), shootModes.end(), shootMode) != shootModes.end();
}

void GunSO::UnlockGun() {
    if (isUnlock) return;
    isUnlock = true;
    Store().Save(LockStatKeyName + keyName, true);
}

bool GunSO::AddSkin(const std::string& skinName) {
    if (std::find(skinNames.begin(), skinNames.end(), skinName) != skinNames.end()) return true;
    skinNames.push_back(skinName);
    // The list in hand is the stored one: a name the store refused is not listed.
    if (!Store().Save(AllSkinKeyName + keyName, skinNames)) {
        skinNames.pop_back();
        return false;
    }
    SaveCurrentSkin(skinName);
    return true;
}

bool GunSO::AddPaintedSkin(const std::string& skinName, GunVisualController& gunVisualController) {
    if (!gunVisualController.SaveSkin(skinName)) {
        engine::Log::Error("Skin " + skinName + " of " + keyName + " could not be stored; it is not listed");
        return false;
    }
    if (!AddSkin(skinName)) {
        engine::Log::Error("Skin " + skinName + " of " + keyName + " could not be listed");
        return false;
    }
    return true;
}

void GunSO::RemoveSkin(const std::string& skinName) {
    if (auto it = std::find(skinNames.begin(), skinNames.end(), skinName); it != skinNames.end())
        skinNames.erase(it);
    Store().Save(AllSkinKeyName + keyName, skinNames);
    SaveCurrentSkin(keyName);
    for (DefaultSkinData& skin : defaultSkinDatas) {
        if (skin.skinName == skinName) {
            skin.isUnlocked = false;
            break;
        }
    }
}

void GunSO::SaveCurrentSkin(const std::string& skinName) {
    currentSkin = skinName;
    Store().Save(CurrentSkinName + keyName, currentSkin);
}

void GunSO::UnlockDefaultSkin(DefaultSkinData& defaultSkinData, GunVisualController& gunVisualController) {
    // Parts the skin does not list keep their paint.
    const auto& parts = gunVisualController.PaintableTextures();
    for (size_t i = 0; i < defaultSkinData.partName.size(); ++i) {
        const std::string& name = defaultSkinData.partName[i];
        const auto part = std::find_if(parts.begin(), parts.end(),
                                       [&](const auto& p) { return p && p->gameObject().name() == name; });
        const bool hasTexture = i < defaultSkinData.skinData.size() && defaultSkinData.skinData[i];
        if (part == parts.end() || !hasTexture) {
            engine::Log::Warning("Default skin " + defaultSkinData.skinName + " of " + keyName +
                                 ": no part or no texture for " + name + "; skipped");
            continue;
        }
        (*part)->Replace(*defaultSkinData.skinData[i], engine::Color::White());
    }
    if (defaultSkinData.isUnlocked) {
        SaveCurrentSkin(defaultSkinData.skinName);
        return;
    }
    // Unlocked means listed: a skin the store refused stays locked.
    defaultSkinData.isUnlocked = AddPaintedSkin(defaultSkinData.skinName, gunVisualController);
}

std::string GunSO::CreateKeyName() const {
    const std::int64_t ticks =
        engine::LocalClock::Current()->NowLocal().time_since_epoch().count() + kTicksToUnixEpoch;
    return keyName + "_capture_" + std::to_string(ticks) + "_" + std::to_string(RandomPictureNumber()) +
           ".png";
}

bool GunSO::AddCapture(const std::string& captureName) {
    captureKeyNames.push_back(captureName);
    // As with skins, the list in hand is the stored one.
    if (!Store().Save(AllCaptureKeyName + keyName, captureKeyNames)) {
        captureKeyNames.pop_back();
        return false;
    }
    return true;
}

void GunSO::RemoveCapture(const std::string& captureName) {
    if (auto it = std::find(captureKeyNames.begin(), captureKeyNames.end(), captureName);
        it != captureKeyNames.end())
        captureKeyNames.erase(it);
    Store().Save(AllCaptureKeyName + keyName, captureKeyNames);
}

void GunSO::CheckDefaultSkin() {
    for (DefaultSkinData& skin : defaultSkinDatas)
        skin.isUnlocked = std::find(skinNames.begin(), skinNames.end(), skin.skinName) != skinNames.end();
}
