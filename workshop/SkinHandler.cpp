/*
 * Shows the skins of the current gun one at a time and slides between them. Start lists the names,
 * finds the current skin's index and spawns its model. Models are created when first shown and
 * kept in skins by name, so a later visit only moves and reactivates them. currentSkinId is the
 * position in listSkin, and isScrolling keeps slides and deletions from overlapping.
 */
#include "workshop/SkinHandler.h"

#include <algorithm>

#include "ads/AdRequests.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "platform/tween/TransformTweens.h"
#include "simulator/GunSourceManager.h"

namespace {

// A missing anchor counts as the origin.
engine::Vec3 WorldPosition(const engine::Handle<engine::GameObject>& anchor) {
    const engine::GameObject* object = anchor.get();
    return object ? object->transform().position() : engine::Vec3{};
}

}  // namespace

void SkinHandler::Start() {
    const auto catalogue = GunSourceManager::Instance;
    currentGun = catalogue ? catalogue->CurrentGun() : nullptr;
    // Without a gun the list is left unfilled, and the slide, delete and equip steps check for
    // that themselves.
    if (!currentGun) return;
    GetListSkin();
    GetCurrentId();
    SpawnGun(currentGun, currentGun->currentSkin, {0, 0, 0});
}

void SkinHandler::GetListSkin() {
    listSkin.clear();
    // The base skin must come first: DeleteSkin protects index 0 and falls back to it.
    listSkin.push_back(currentGun->keyName);
    listSkin.insert(listSkin.end(), currentGun->skinNames.begin(), currentGun->skinNames.end());
}

void SkinHandler::GetCurrentId() {
    const auto it = std::find(listSkin.begin(), listSkin.end(), currentGun->currentSkin);
    // A current skin that is not in the list leaves the index unchanged.
    if (it != listSkin.end()) currentSkinId = static_cast<int>(it - listSkin.begin());
}

void SkinHandler::SetCurrentSkinId(int value) {
    const int count = static_cast<int>(listSkin.size());
    // Steps past either end wrap round: with three skins, 3 becomes 0 and -1 becomes 2. The max
    // keeps the index at 0 for an empty list.
    if (value >= count)
        currentSkinId = 0;
    else if (value < 0)
        currentSkinId = std::max(0, count - 1);
    else
        currentSkinId = value;
}

engine::Vec3 SkinHandler::GetSpawnRightPos() const {
    // This lies as far beyond the right anchor as that anchor is from the middle: with the middle
    // at 0 and the right at 5, the exit is at 10.
    return WorldPosition(right) * 2 - WorldPosition(middle);
}

engine::Vec3 SkinHandler::GetSpawnLeftPos() const {
    return WorldPosition(left) * 2 - WorldPosition(middle);
}

GunVisualController* SkinHandler::Model(const std::string& skin) const {
    const auto it = skins.find(skin);
    return it != skins.end() ? it->second.get() : nullptr;
}

engine::Transform* SkinHandler::SpawnGun(const std::shared_ptr<GunSO>& gunSO, const std::string& skin,
                                         engine::Vec3 position) {
    if (!gunSO) return nullptr;
    GunVisualController* model = Model(skin);
    if (!model) {
        engine::GameObject* object = gunSO->pref ? gunSO->pref.Instantiate(&transform()) : nullptr;
        model = object ? object->GetComponent<GunVisualController>() : nullptr;
        if (!model) return nullptr;
        model->Initialize(gunSO, false);
        model->LoadSkin(skin);
        // Stored only after the model exists and has its skin, so a failed spawn is tried again
        // next time.
        skins[skin] = model->HandleAs<GunVisualController>();
    }
    model->transform().SetPosition(position);
    // A model that slid out earlier was deactivated, so a reused one has to be switched on again.
    model->gameObject().SetActive(true);
    // The label reads currentSkinId, so callers set the index before spawning. Index 0 of three
    // skins shows as 1/3.
    if (auto* text = indicator.get())
        text->SetText(std::to_string(currentSkinId + 1) + "/" + std::to_string(listSkin.size()));
    return &model->transform();
}

std::string SkinHandler::NextSkin() {
    SetCurrentSkinId(currentSkinId + 1);
    return listSkin.empty() ? std::string() : listSkin[static_cast<size_t>(currentSkinId)];
}

std::string SkinHandler::PrevSkin() {
    SetCurrentSkinId(currentSkinId - 1);
    return listSkin.empty() ? std::string() : listSkin[static_cast<size_t>(currentSkinId)];
}

void SkinHandler::SpawnNextSkin() {
    Slide(+1);
}

void SkinHandler::SpawnPrevSkin() {
    Slide(-1);
}

void SkinHandler::Slide(int direction) {
    // With a single skin the leaving and the arriving model would be the same one.
    if (listSkin.size() <= 1 || isScrolling) return;
    isScrolling = true;
    const engine::Vec3 rightExit = GetSpawnRightPos();
    const engine::Vec3 leftExit = GetSpawnLeftPos();
    const engine::Vec3 leaveTo = direction > 0 ? leftExit : rightExit;
    const engine::Vec3 comeFrom = direction > 0 ? rightExit : leftExit;
    // The leaving model is looked up before NextSkin or PrevSkin moves the index.
    if (GunVisualController* leaving = Model(listSkin[static_cast<size_t>(currentSkinId)])) {
        engine::Tweens::Move(leaving->transform(), leaveTo, kSlideSeconds)
            .OnComplete([model = leaving->gameObject().handle()] {
                // The handle is checked because the model may be destroyed before its slide ends.
                if (model) model->SetActive(false);
            });
    }
    const std::string name = direction > 0 ? NextSkin() : PrevSkin();
    // The link ties the slide to this handler's lifetime, since the callback writes to a member.
    if (engine::Transform* coming = SpawnGun(currentGun, name, comeFrom))
        engine::Tweens::Move(*coming, {0, 0, 0}, kSlideSeconds).SetLink(LivenessToken()).OnComplete([this] {
            isScrolling = false;
        });
    else
        isScrolling = false;
    ButtonClick::PlayClickSound();
}

void SkinHandler::DeleteSkin() {
    // The base skin stays; a delete during a slide would leave the arriving model's slide unfinished.
    if (currentSkinId == 0 || isScrolling || !currentGun) return;
    const std::string name = listSkin[static_cast<size_t>(currentSkinId)];
    // The model is found through its entry in skins, so it is destroyed before that entry is
    // erased.
    if (GunVisualController* model = Model(name)) engine::GameObject::Destroy(model->gameObject());
    skins.erase(name);
    currentGun->RemoveSkin(name);
    listSkin.erase(listSkin.begin() + currentSkinId);
    // The index returns to the base skin before the spawn, so the label is right; that entry
    // exists because it cannot be deleted.
    SetCurrentSkinId(0);
    SpawnGun(currentGun, listSkin[0], {0, 0, 0});
    ButtonClick::PlayClickSound();
}

void SkinHandler::CustomSceneBtnClick() {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [self = HandleAs<SkinHandler>()] {
            // The shown skin is saved before the scene load, so it is already the gun's current
            // one when the next scene starts. The load itself goes ahead even if this handler is
            // gone.
            if (SkinHandler* handler = self.get();
                handler && handler->currentGun && !handler->listSkin.empty())
                handler->currentGun->SaveCurrentSkin(
                    handler->listSkin[static_cast<size_t>(handler->currentSkinId)]);
            if (const auto game = GameManager::Instance) game->LoadScene(GameConfig::CUSTOM_SKIN_SCENE, "");
        },
        "Equip skin and go to custom skin scene");
}
