#pragma once

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CollectionCellView.h"

// A gun's cell: its icon, its name and a lock badge while it is locked. A tap opens the home scene with
// the gun, after an interstitial when it is unlocked, after a rewarded ad (which unlocks it) when not.
class CollectionGunCellView : public CollectionCellView {
  public:
    engine::Handle<engine::ui::Image> gunIcon;
    engine::Handle<engine::ui::Image> gunIconUnlocked;
    engine::Handle<engine::ui::Text> gunName;
    engine::Handle<engine::GameObject> locked;
    std::shared_ptr<CollectionGunData> collectionGunData;

    void SetData(std::shared_ptr<CollectionData> data) override;
    // Bound to the cell's button.
    void OnClick();
    // The reward of a locked gun's ad: the gun is the one tapped, kept from the tap, since the cell may
    // show another gun by the time the reward comes.
    static void UnlockGunAndToHomeScene(const std::shared_ptr<GunSO>& gun);

  private:
    static void ToHomeScene(const std::shared_ptr<GunSO>& gun);
};
