#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/Sound.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/image/Sprite.h"
#include "simulator/DefaultSkinData.h"
#include "simulator/ShootMode.h"

class GunVisualController;

// One gun: what the designers authored and its run-time state. The assets are shared by every scene
// for the whole run; unlock state and the skin and picture lists live in the save store under keys
// made of a prefix and the gun's key name.
class GunSO {
  public:
    GunSO() = default;
    GunSO(const GunSO&) = delete;
    GunSO& operator=(const GunSO&) = delete;

    // ---- authored ----
    std::optional<engine::Sprite> icon;
    std::string visualName;
    // Suffix of the save keys, prefix of picture file names, name of the base skin.
    std::string keyName;
    // Builds the gun's visual: a GunVisualController at its root.
    engine::Template pref;
    bool defaultUnlock = false;
    engine::Vec3 positionPunch{-1.5f, 0, 0};
    engine::Vec3 rotationPunch{0, 0, 5};  // degrees
    float shootTime = 0.34f;
    float shootDelay = 0.25f;
    int bulletAmount = 0;
    // The first entry is the mode the simulator starts in.
    std::vector<ShootMode> shootModes;
    SoundPtr reloadSound;
    SoundPtr shootEmty;
    SoundPtr shoot;
    SoundPtr shootDis;
    SoundPtr magazineClipout;
    SoundPtr magazineClipin;
    std::vector<DefaultSkinData> defaultSkinDatas;

    // ---- run time ----
    std::vector<std::string> skinNames;
    std::string currentSkin;
    int currentBulletAmount = 0;  // not stored
    std::vector<std::string> captureKeyNames;
    bool isUnlock = false;

    const std::string LockStatKeyName = "Gun_IsUnlock";
    const std::string AllSkinKeyName = "Gun_Skin_Key_Name";
    const std::string CurrentSkinName = "Current_Skin_Key_Name";
    const std::string AllCaptureKeyName = "Gun_Capture_Key_Name";

    // After every change of currentBulletAmount made here (and by the simulator's reload). The asset
    // outlives scenes, so scene objects must unsubscribe when they go.
    engine::Event<> OnCurrentBulletChange;

    // Reads the run-time state from the save store.
    void Initialize();

    // Takes one bullet for a shot; false when the shot is refused.
    bool Shoot(bool autoReload);
    void ReloadBullet();
    void UpdateCurrentBulletAmount(int amount);
    bool ShouldReload() const { return currentBulletAmount < bulletAmount; }
    bool HaveShootMode(ShootMode shootMode) const;

    void UnlockGun();
    // Lists the skin and makes it current; false (and nothing listed) when the store refuses the list.
    bool AddSkin(const std::string& skinName);
    // Stores the visual's paint as the skin, then lists it: the textures are committed before the list
    // that names them, so a kill leaves either no new skin or a whole one. False when the skin is not
    // listed: its paint or its list could not be stored.
    bool AddPaintedSkin(const std::string& skinName, GunVisualController& gunVisualController);
    void RemoveSkin(const std::string& skinName);
    void SaveCurrentSkin(const std::string& skinName);
    // Puts a ready-made skin on the shown visual and makes it the current skin; the first time, it is
    // saved and listed, and unlocked only once listed.
    void UnlockDefaultSkin(DefaultSkinData& defaultSkinData, GunVisualController& gunVisualController);

    // A new picture file name: key name, "_capture_", local ticks since 0001-01-01, "_", 0..998, ".png".
    std::string CreateKeyName() const;
    // Lists the picture; false (and nothing listed) when the store refuses the list.
    bool AddCapture(const std::string& captureName);
    void RemoveCapture(const std::string& captureName);
    void CheckDefaultSkin();
};
