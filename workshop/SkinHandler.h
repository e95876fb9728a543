#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"

// The skin scene's list: the current gun's base skin and saved skins, one model on show at the world
// origin. Next and previous slide the shown model out to one side while the new one comes in from the
// other; delete removes a saved skin; equip makes the shown skin current and goes back to painting.
class SkinHandler : public engine::Component {
  public:
    static constexpr float kSlideSeconds = 0.35f;

    // Anchors placed in the scene; only their world positions are read.
    engine::Handle<engine::GameObject> middle;
    engine::Handle<engine::GameObject> left;
    engine::Handle<engine::GameObject> right;
    // "{position}/{count}".
    engine::Handle<engine::ui::Text> indicator;

    int CurrentSkinId() const { return currentSkinId; }
    // Wraps: at or past the count to 0, below 0 to the last entry.
    void SetCurrentSkinId(int value);
    bool IsScrolling() const { return isScrolling; }
    const std::vector<std::string>& ListSkin() const { return listSkin; }
    const std::shared_ptr<GunSO>& CurrentGun() const { return currentGun; }
    // The model made for a skin, or none.
    GunVisualController* Model(const std::string& skin) const;

    engine::Transform* SpawnGun(const std::shared_ptr<GunSO>& gunSO, const std::string& skin,
                                engine::Vec3 position);
    std::string NextSkin();
    std::string PrevSkin();
    void SpawnNextSkin();
    void SpawnPrevSkin();
    void DeleteSkin();
    void CustomSceneBtnClick();

  protected:
    void Start() override;

  private:
    void GetListSkin();
    void GetCurrentId();
    engine::Vec3 GetSpawnRightPos() const;
    engine::Vec3 GetSpawnLeftPos() const;
    // direction +1 is next: the shown model leaves to the left exit and the next comes from the right.
    void Slide(int direction);

    std::shared_ptr<GunSO> currentGun;
    bool isScrolling = false;
    int currentSkinId = 0;
    std::map<std::string, engine::Handle<GunVisualController>> skins;
    std::vector<std::string> listSkin;
};
