#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintReplace.h"
#include "platform/paint/PaintSphere.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"
#include "workshop/CustomSkinStates.h"
#include "workshop/PaintingColorSO.h"
#include "workshop/StickerSO.h"

// The painting scene's manager: it spawns the current gun's visual under the gun holder, keeps exactly
// the tool of the painting state on (each tool is a child object, switched by activating it), sets the
// tools' colour, brush size and sticker, keeps a working copy of the paint for undo, and saves the paint
// as a new skin of the gun.
//
// The working copy is an ordinary stored skin named "painting_key", taken each time a colour or sticker
// panel closes and each time a default skin is applied here. The visual's two flags carry the unsaved
// state: `modified` (cleared after a save to the skin list or a default skin) and `stateModify` (cleared
// by every checkpoint and clear; undo acts only while it is set).
class CustomSkinManager : public engine::Component, public SceneSingleton<CustomSkinManager> {
  public:
    static inline const std::string createSkinKey = "painting_key";

    // Raised once the gun is spawned and bound.
    static inline engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>> OnSpawnGun;

    std::shared_ptr<GunSO> gunSO;
    // Authored: where the gun's visual is spawned.
    engine::Handle<engine::GameObject> gunHolder;
    engine::Handle<engine::PaintSphere> paintSphere;
    engine::Handle<engine::PaintDecal> paintDecal;
    engine::Handle<engine::PaintReplace> paintReplace;
    engine::Handle<GunVisualController> gunVisualController;

    // A uniform draw from [minInclusive, maxExclusive) for skin names; tests put a scripted one here.
    std::function<int(int minInclusive, int maxExclusive)> randomRange;

    ::CustomSkinStates CustomSkinStates() const { return customSkinStates; }

    void SetupToolWithState();
    void DisableAllTools();
    void MainMenuState();
    void SettingPaintColor(const PaintingColorSO& paintingColorSO);
    void SettingPaintColor(const PaintingColorSO& paintingColorSO, float size);
    void SettingPaintDecal(const StickerSO& stickerSO);
    void SettingPaintReplaceColor(const PaintingColorSO& paintingColorSO);

    // Checkpoint: the paint of every part becomes the working copy.
    void SaveSkin();
    // Undo to the checkpoint, only when something was painted since; two ends of frame later the
    // callback runs. Otherwise nothing happens and the callback never runs.
    void ClearCurrentStep(std::function<void()> successCallback = {});
    // Clears all paint and deletes the working copy.
    void ResetAll();
    // Saves the paint as a new skin of the gun and makes it current; false when no skin was saved (no
    // gun, no free name, or a store that refused it), and the paint then stays unsaved.
    bool SaveSkinToCategory();
    bool IsSkinSaved() const;

    // The name SaveSkinToCategory would store under now: key name, local ticks since 0001-01-01, "_",
    // a draw from 0..998, drawn again while the name is taken. Empty when no free name can be found.
    std::string CreateSkinName() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void SpawnGun();
    void LoadSkin();
    engine::Routine ClearCurrentStepCallback(std::function<void()> action);
    void OnSelectDefaultSkin();
    void SwicthState(::CustomSkinStates customSkinStates);
    int Draw(int minInclusive, int maxExclusive) const;

    ::CustomSkinStates customSkinStates = ::CustomSkinStates::Preview;
    engine::Event<>::Subscription selectSkinSubscription;
};
