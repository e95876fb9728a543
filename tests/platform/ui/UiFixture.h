/*
 * Gives UI tests a world with input and events installed on a 1080 x 1920 screen, so that
 * positions can be worked out by hand. The builders create objects on the UI layer, pointer input
 * is put into InputFeed, and Frame runs the world so that it takes effect. The probes append what
 * they receive to a log owned by the test. Probes that share one log therefore show the order of
 * events across several objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace engine::ui::testing {

// A world with input and the event system installed, and builders for UI trees.
class UiFixture : public ::testing::Test {
  public:
    // AtCentre relies on this resolution: half of 1080 x 1920 is its (540, 960), so the two must
    // change together.
    UiFixture() {
        Screen::SetResolution(1080, 1920);
        InstallInput(world);
        InstallEventSystem(world);
    }
    // InputFeed is reached through static calls and outlives the fixture, so a pointer left down
    // by one test would otherwise carry over into the next.
    ~UiFixture() override { InputFeed::Reset(); }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.SetLayer(Layers::UI);
        object.AddComponent<RectTransform>().Stretch();
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    // A widget with an image: `centre` in its parent's rectangle (relative to the parent's centre).
    GameObject& MakeBox(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& object = GameObject::Create(name, &parent.transform());
        object.SetLayer(Layers::UI);
        object.AddComponent<RectTransform>().Place(centre, size);
        object.AddComponent<Image>();
        return object;
    }

    // Screen point of a point given relative to the screen's centre.
    static Vec2 AtCentre(Vec2 offset = {}) { return Vec2{540, 960} + offset; }

    void Frame(int count = 1) { world.RunFrames(count); }

    // Press and release are both fed before the single frame runs. A test that needs to see the
    // state between them feeds the pointer itself and calls Frame in between.
    void Tap(Vec2 at) {
        InputFeed::PointerDown(at);
        InputFeed::PointerUp();
        Frame();
    }

    // Returns an empty string when nothing is hit, so a miss can be compared like any other name.
    std::string TopName(Vec2 at) const {
        const GameObject* top = EventSystem::Current().Raycast(at).gameObject.get();
        return top ? top->name() : "";
    }

    std::vector<std::string> HitNames(Vec2 at) const {
        std::vector<std::string> names;
        for (const auto& r : EventSystem::Current().RaycastAll(at)) names.push_back(r.gameObject->name());
        return names;
    }

    World world;
};

// Writes the pointer events it receives, with its object's name, into a shared log.
class PointerProbe : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  public:
    // The log is kept by reference, so it has to outlive every event the probe can still receive.
    explicit PointerProbe(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

  private:
    void Note(const char* what) { log_.push_back(gameObject().name() + " " + what); }
    std::vector<std::string>& log_;
};

// Records a drag from start to end. The middle event also carries the pointer's x, cut to a whole
// number: 443.7 is logged as "drag 443".
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    explicit DragProbe(std::vector<std::string>& log) : log_(log) {}
    void OnBeginDrag(PointerEventData&) override { log_.push_back(gameObject().name() + " begin-drag"); }
    void OnDrag(PointerEventData& e) override {
        log_.push_back(gameObject().name() + " drag " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { log_.push_back(gameObject().name() + " end-drag"); }

  private:
    std::vector<std::string>& log_;
};

}  // namespace engine::ui::testing
