/*
 * A chain of press subscriptions drives the first visit: rotate hint, zoom hint, then completion,
 * which is saved. The idle coroutine starts in either case but waits until inTutorial is false,
 * then counts passes with no pointer held and shows a random hint. A press hides that hint and
 * restarts the count.
 */
#include "workshop/TutorialHandler_CSS.h"

#include "foundation/Extensions.h"
#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/store/SaveStore.h"
#include "simulator/InputManager.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The press event, or none when the scene has no input manager.
engine::Event<>* PressEvent() {
    const auto input = InputManager::Instance;
    return input ? &input->OnMouseDown : nullptr;
}

}  // namespace

void TutorialHandler_CSS::Start() {
    if (engine::SaveStore::Shared().Load<bool>(conmpleteTut, false)) {
        TurnOffTut();
    } else {
        // Set before the idle coroutine starts, or its wait would pass at once and idle hints
        // would mix with the tutorial.
        inTutorial = true;
        ShowTutRotate();
        if (engine::Event<>* press = PressEvent())
            stepSubscription = press->SubscribeScoped([this] { BeginTutZoom(); });
    }
    StartCoroutine(IdleTutorial());
}

void TutorialHandler_CSS::BeginTutZoom() {
    engine::Event<>* press = PressEvent();
    // Assigning over stepSubscription drops the rotate step's handler, so the next press reaches
    // only EndTut of the two steps.
    stepSubscription = press ? press->SubscribeScoped([this] { EndTut(); }) : engine::Event<>::Subscription();
    ShowTutZoom();
}

void TutorialHandler_CSS::EndTut() {
    stepSubscription.Reset();
    TurnOffTut();
    inTutorial = false;
    engine::SaveStore::Shared().Save(conmpleteTut, true);
}

engine::Routine TutorialHandler_CSS::IdleTutorial() {
    co_await engine::WaitUntil{[this] { return !inTutorial; }};
    inIdleTutorial = true;
    if (engine::Event<>* press = PressEvent())
        fingerSubscription = press->SubscribeScoped([this] { OnFingerClick(); });
    while (true) {
        // The check comes before the increment, so counts 0 to 5 pass and 6 shows a hint.
        // showIdleTut then blocks another draw until a press clears it, though idleTime keeps
        // rising.
        if (idleTime > idleInterval && !showIdleTut) {
            showIdleTut = true;
            // A draw of exactly 0.5 picks zoom.
            const bool rotate = Draw() > 0.5f;
            // Recorded so that a replayed run shows which hint its draw picked.
            engine::Trace::Record("tutorial", "idle-hint", {{"hint", rotate ? "rotate" : "zoom"}});
            if (rotate)
                ShowTutRotate();
            else
                ShowTutZoom();
        }
        const auto input = InputManager::Instance;
        if (!input || !input->LeftMouse()) ++idleTime;
        co_await Ozmira::GameUtility::GetWait(1);
    }
}

void TutorialHandler_CSS::OnFingerClick() {
    TurnOffTut();
    // Both fields are reset together: with the old count left in place, the next pass would show a
    // hint right away.
    idleTime = 0;
    showIdleTut = false;
}

void TutorialHandler_CSS::ShowTutRotate() {
    SetActive(blackPan, true);
    SetActive(tut_Rotate, true);
    SetActive(tut_Zoom, false);
}

void TutorialHandler_CSS::ShowTutZoom() {
    SetActive(blackPan, true);
    SetActive(tut_Rotate, false);
    SetActive(tut_Zoom, true);
}

void TutorialHandler_CSS::TurnOffTut() {
    // Only the overlay is switched off; the hints' own flags stay as they were until the next Show
    // call sets both.
    SetActive(blackPan, false);
}

float TutorialHandler_CSS::Draw() const {
    // The game's one seeded generator, so a run the host replays shows the same hints.
    return randomValue ? randomValue() : Ozmira::Extensions::RandomValue();
}
