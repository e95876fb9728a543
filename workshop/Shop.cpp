/*
 * Lines gun models up along the z axis, moves a camera between them, and on entering places a
 * separate copy of the chosen gun at the origin. Start builds the row and finds the scene's
 * helpers. Update reads keys until createOnce is set, and eases the camera towards newPosition,
 * which AimAt and Enter set. ActivateBackground later switches the turning component that Enter
 * adds.
 */
#include "workshop/Shop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FindObjectOfType.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "workshop/CompileTexture.h"
#include "workshop/MeshCombiner.h"
#include "workshop/RotateObject.h"
#include "workshop/TabController.h"

namespace {

const engine::Quaternion kTurned = engine::Quaternion::Euler({0, 180, 0});

// The entered gun's resting turn: the components (0, 180, 0, 0.5), normalised.
engine::Quaternion RestingTurn() {
    // The length is about 180.0007, so w is about 0.0028 and the turn is about 179.7 degrees
    // around the vertical axis, just short of a half turn.
    const float length = std::sqrt(180.0f * 180.0f + 0.25f);
    return {0, 180 / length, 0, 0.5f / length};
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void Shop::Start() {
    newGunsArray.clear();
    float depth = z;
    for (const engine::Template& gun : guns) {
        engine::GameObject* model = gun.Instantiate(&transform());
        // A template that gives no model does not use up a step of depth, so the row has no gap.
        if (!model) continue;
        model->transform().SetPosition({0, 1, depth});
        model->transform().SetRotation(kTurned);
        newGunsArray.push_back(model->handle());
        // With z at 0 the models stand at 0, -1.4, -2.8 and so on.
        depth -= kSpacing;
    }
    AimAt(0);
    if (CompileTexture* found = engine::FindObjectOfType<CompileTexture>())
        compileTexture = found->HandleAs<CompileTexture>();
    if (TabController* found = engine::FindObjectOfType<TabController>())
        tabController = found->HandleAs<TabController>();
    // The tab stays hidden until Enter shows it.
    if (TabController* tab = tabController.get(); tab && tab->tab) tab->tab->gameObject().SetActive(false);
}

void Shop::Update() {
    using engine::Input;
    if (!createOnce) {
        if (Input::GetKeyDown("d") || Input::GetKeyDown("right")) MoveRight();
        if (Input::GetKeyDown("a") || Input::GetKeyDown("left")) MoveLeft();
        if (Input::GetKeyDown("return")) Enter();
    }
    if (engine::GameObject* camera = shopCamera.get()) {
        // The camera covers this share of the remaining way each frame: at speed 1 a 0.02 s frame
        // gives 0.02, at speed 8 it gives 0.16. The clamp keeps a long frame from passing the
        // goal.
        const float step = std::clamp(scrollingSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        const engine::Vec3 at = camera->transform().position();
        camera->transform().SetPosition(engine::Vec3::Lerp(at, newPosition, step));
    }
    // While the background shows, the entered gun eases to its resting turn; a 0.02 s frame covers
    // a fifth of what remains.
    if (background && background->activeSelf() && target)
        target->transform().SetRotation(engine::Quaternion::Slerp(
            target->transform().rotation(), RestingTurn(), 10 * engine::Time::DeltaTime()));
}

void Shop::AimAt(int index) {
    // A bad index or a destroyed model leaves the camera's goal as it was, which also covers an
    // empty row.
    if (index < 0 || index >= static_cast<int>(newGunsArray.size()) ||
        !newGunsArray[static_cast<size_t>(index)])
        return;
    const engine::Vec3 model = newGunsArray[static_cast<size_t>(index)]->transform().position();
    newPosition = {kCameraX, model.y, model.z};
}

void Shop::MoveRight() {
    // The index stops at the ends without wrapping. The cast matters for an empty row: the
    // unsigned size minus one would be huge, while here it is -1.
    if (currentIndex < static_cast<int>(newGunsArray.size()) - 1) ++currentIndex;
    AimAt(currentIndex);
}

void Shop::MoveLeft() {
    if (currentIndex > 0) --currentIndex;
    AimAt(currentIndex);
}

void Shop::Enter() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(guns.size())) return;
    Show(start, false);
    engine::GameObject* copy = guns[static_cast<size_t>(currentIndex)].Instantiate(nullptr);
    if (!copy) return;
    copy->transform().SetPosition(engine::Vec3::Zero());
    copy->transform().SetRotation(kTurned);
    target = copy->handle();
    newPosition = {kCameraX, 0, 0};
    scrollingSpeed = kEnteredSpeed;
    // From here Update ignores the keys, so Return cannot enter a second gun.
    createOnce = true;
    copy->AddComponent<MeshCombiner>();
    auto& turning = copy->AddComponent<RotateObject>();
    // The copy stands still until ActivateBackground enables the turning.
    turning.SetEnabled(false);
    rotateTarget = turning.HandleAs<RotateObject>();
    if (CompileTexture* compiler = compileTexture.get())
        if (auto* renderer = copy->GetComponent<engine::MeshRenderer>())
            compiler->objRenderer = renderer->HandleAs<engine::MeshRenderer>();
    if (TabController* tab = tabController.get(); tab && tab->tab) tab->tab->gameObject().SetActive(true);
    Show(embers, false);
}

void Shop::ActivateBackground() {
    if (background) background->SetActive(!background->activeSelf());
    if (embers) embers->SetActive(!embers->activeSelf());
    if (RotateObject* turning = rotateTarget.get()) turning->SetEnabled(!turning->enabled());
}
