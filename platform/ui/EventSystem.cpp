/*
 * Finds what lies under the pointer, turns input samples into press, release, hover and drag
 * calls, and keeps UI Transforms in step with their layout. Once a frame the installed hook
 * samples input, runs SyncLayout and then Process, which makes at most one hit test and hands its
 * result to Press, Release and Move. RaycastAll lets Visit collect hits from the scene, then sorts
 * them top first. The steps share pointer_, pressed_ and hovered_, so order matters: Press fills
 * in the targets that Drag and Release read, and Release clears them. Handlers can destroy
 * objects, so targets are kept as handles.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/SceneChanges.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Two clicks on one object this close together count as a double click.
constexpr double kMultiClickSeconds = 0.3;

// ---- hit test ---------------------------------------------------------------------------------

struct DrawGroup {
    int sortingOrder;
    int sequence;  // canvases met later in the scene draw later
    // Counts the graphics met under this group, those of nested canvases without overrideSorting
    // included, so depths compare across them.
    int nextDepth = 0;
};

struct Hit {
    RaycastResult result;
    // The group's sequence, kept beside the result to separate canvases with equal sorting orders.
    int sequence;
};

struct Walk {
    Vec2 point;
    std::vector<DrawGroup> groups;
    std::vector<Hit> hits;
};

// Walks the tree in drawing order, carrying the parent's screen frame down so each rectangle is placed
// once.
void Visit(Walk& walk, GameObject& object, int group, bool clipped, bool transparent,
           const ScreenFrame* parent) {
    // Returning here drops the whole subtree, so nothing below an inactive object is tested or
    // given a depth.
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const Canvas* canvas = nullptr;
    const CanvasGroup* canvasGroup = nullptr;
    const RectTransform* rect = nullptr;
    const RectMask2D* mask = nullptr;
    bool anyGraphic = false;
    // One pass over the components picks up everything the test needs. The first of each kind
    // wins, except that graphics are only noted here and handled in the second loop.
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        detail::UiKind kind;
        if (!detail::UiTag::Find(c, kind)) continue;
        switch (kind) {
            case detail::UiKind::RectTransform:
                if (!rect) rect = static_cast<const RectTransform*>(c);
                break;
            case detail::UiKind::Canvas:
                if (!canvas) canvas = static_cast<const Canvas*>(c);
                break;
            case detail::UiKind::CanvasGroup:
                if (!canvasGroup) canvasGroup = static_cast<const CanvasGroup*>(c);
                break;
            case detail::UiKind::RectMask2D:
                if (!mask) mask = static_cast<const RectMask2D*>(c);
                break;
            case detail::UiKind::Graphic:
                anyGraphic = true;
                break;
            case detail::UiKind::CanvasScaler:
                break;  // placement only, not hit testing
        }
    }
    if (canvas) {
        // A disabled canvas draws nothing below it.
        if (!canvas->isActiveAndEnabled()) return;
        // A nested canvas that does not override sorting stays in its parent's group and goes on
        // with its depth count. The sequence is the list's size before the push: the first group
        // gets 0, the next 1.
        if (group < 0 || canvas->overrideSorting) {
            walk.groups.push_back({canvas->sortingOrder, static_cast<int>(walk.groups.size())});
            group = static_cast<int>(walk.groups.size()) - 1;
        }
    }
    // Set for this object and passed down, so a group further below with blocksRaycasts on cannot
    // turn hits back on.
    if (canvasGroup && canvasGroup->enabled() && !canvasGroup->blocksRaycasts) transparent = true;
    ScreenFrame frame;
    Rect onScreen{};
    if (rect) {
        frame = rect->FrameIn(parent ? *parent : ScreenFrame::Screen());
        // A root canvas covers the screen whatever its own frame says, so the screen's rectangle
        // stands in for it.
        onScreen = rect->IsRootCanvas() ? ScreenFrame::Screen().rect : frame.ScreenRect();
    }
    if (group >= 0) {
        // Done before the graphics are tested, so a mask clips its own object's graphics as well
        // as its children. Nested masks add up: once the point is outside one, it stays clipped
        // below.
        if (mask && mask->enabled() && rect) clipped = clipped || !onScreen.Contains(walk.point);
        const bool inside = rect && !clipped && !transparent && onScreen.Contains(walk.point);
        for (const auto& component : object.components()) {
            if (!anyGraphic) break;
            detail::UiKind kind;
            if (!detail::UiTag::Find(component.get(), kind) || kind != detail::UiKind::Graphic) continue;
            auto* graphic = static_cast<Graphic*>(component.get());
            DrawGroup& g = walk.groups[static_cast<size_t>(group)];
            // The depth is taken before any test can skip the graphic. If the second of three
            // graphics is not hit, the others still get 0 and 2, which keeps depth equal to
            // drawing order.
            const int depth = g.nextDepth++;
            if (!inside || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            RaycastResult r;
            r.gameObject = object.handle();
            r.graphic = graphic->HandleAs<Graphic>();
            r.sortingOrder = g.sortingOrder;
            r.depth = depth;
            r.screenPosition = walk.point;
            walk.hits.push_back({std::move(r), g.sequence});
        }
    }
    // An object without a RectTransform passes no frame on, so rectangles below it are placed
    // against the screen. Group, clipping and transparency pass through it unchanged.
    for (Transform* child : object.transform().children())
        Visit(walk, child->gameObject(), group, clipped, transparent, rect ? &frame : nullptr);
}

// ---- delivery ---------------------------------------------------------------------------------

template <class T>
bool CanHandle(const GameObject& object) {
    for (Component* c : object.GetComponents<Component>())
        if (dynamic_cast<T*>(c) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `object` up to the root with an enabled handler of T.
template <class T>
GameObject* HandlerOf(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (CanHandle<T>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every enabled handler of T on the object. Handlers may deactivate or destroy things, so each
// is looked up again through its handle.
template <class T, class Call>
bool Execute(GameObject* object, Call call) {
    if (!object) return false;
    // Disabled handlers are collected too, because the enabled test comes just before each call:
    // one that an earlier handler switches on still gets the event, and one switched off does not.
    std::vector<Handle<Component>> handlers;
    for (Component* c : object->GetComponents<Component>())
        if (dynamic_cast<T*>(c)) handlers.push_back(c->HandleAs<Component>());
    bool any = false;
    for (const auto& h : handlers) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<T*>(c));
        any = true;
    }
    return any;
}

// Delivers to the nearest object with an enabled handler and to none above it. Returns that
// object, or null when there is none.
template <class T, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* target = HandlerOf<T>(object);
    if (target) Execute<T>(target, call);
    return target;
}

}  // namespace

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 point) const {
    World* world = World::CurrentOrNull();
    if (!world) return {};
    Walk walk{point, {}, {}};
    // Roots start with group -1, meaning no canvas yet: graphics outside a canvas are walked past
    // without being hit.
    for (GameObject* root : world->RootObjects()) Visit(walk, *root, -1, false, false, nullptr);
    std::stable_sort(walk.hits.begin(), walk.hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        // Compared before depth, since each group counts its depths from 0. With equal sorting
        // orders, depth 0 of group 1 comes before depth 7 of group 0.
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(walk.hits.size());
    for (auto& h : walk.hits) out.push_back(std::move(h.result));
    return out;
}

RaycastResult EventSystem::Raycast(Vec2 point) const {
    auto all = RaycastAll(point);
    return all.empty() ? RaycastResult{} : std::move(all.front());
}

// Looks through all the hits, not just the top one, so a UI-layer graphic counts even when one on
// another layer covers it.
bool EventSystem::IsPointerOverUI(Vec2 point) const {
    for (const auto& r : RaycastAll(point))
        if (const GameObject* o = r.gameObject.get(); o && o->layer() == Layers::UI) return true;
    return false;
}

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(Input::pointerPosition());
}

bool EventSystem::IsPointerOverGameObject() const {
    return Raycast(Input::pointerPosition()).isValid();
}

// Drops the state without telling handlers: no up, end-drag or exit is sent. The drag threshold is
// a setting and is kept.
void EventSystem::Reset() {
    pointer_ = {};
    hovered_.clear();
    lastClicked_.Reset();
    pressed_ = false;
}

void EventSystem::Process() {
    Input::SampleIfNeeded();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    pointer_.position = Input::pointerPosition();
    pointer_.delta = Input::pointerDelta();
    if (!down && !up && !pressed_) {
        // Nothing touches the screen and nothing is held: there is no event to deliver, so no hit test.
        pointer_.pointerCurrentRaycast = {};
        return;
    }
    const RaycastResult hit = Raycast(pointer_.position);
    pointer_.pointerCurrentRaycast = hit;
    // With no press held, down and up in one frame take the other branch instead, where Press runs
    // first and Release completes the click.
    if (down && up && pressed_) {
        // Lifted and touched again since the last frame: the old press ends first.
        Release(hit);
        Press(hit);
    } else {
        if (down) Press(hit);
        if (up && pressed_) Release(hit);
    }
    // Skipped in the press frame, where Press has already set the hover, and after a release,
    // which clears pressed_. Movement that arrives together with the release therefore reaches no
    // drag handler.
    if (pressed_ && !down) {
        Move(hit);
        Drag();
    }
}

// Compares the old and new chains from the object up to its root, so shared parents get no event.
// Moving from Panel/A to Panel/B sends exit to A and enter to B, and nothing to Panel. A null
// target exits everything.
void EventSystem::ChangeHover(GameObject* target) {
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject().handle());
    auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
        return std::any_of(list.begin(), list.end(), [&](const Handle<GameObject>& x) { return x == h; });
    };
    const std::vector<Handle<GameObject>> old = hovered_;
    // Replaced before any handler runs, while pointerEnter changes only after them, so during
    // these calls pointerEnter still names the previous object.
    hovered_ = chain;
    for (const auto& h : old)
        if (h && !contains(chain, h))
            Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
    for (const auto& h : chain)
        if (h && !contains(old, h))
            Execute<IPointerEnterHandler>(h.get(),
                                          [&](IPointerEnterHandler& x) { x.OnPointerEnter(pointer_); });
    pointer_.pointerEnter = target ? target->handle() : Handle<GameObject>();
}

void EventSystem::Press(const RaycastResult& hit) {
    pressed_ = true;
    PointerEventData& p = pointer_;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // Turned on again for each press. OnInitializePotentialDrag, called below, can turn it off to
    // let this press drag from the first movement.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = hit;
    ChangeHover(hit.gameObject.get());

    const Handle<GameObject> over = hit.gameObject;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&](IPointerDownHandler& x) { x.OnPointerDown(p); });
    // Without a down handler the nearest click handler takes the press. A child with its own down
    // handler takes it from a button above, and as Release then finds the button as click target,
    // neither is clicked.
    if (!pressed) pressed = HandlerOf<IPointerClickHandler>(over.get());
    const Handle<GameObject> pressedHandle = pressed ? pressed->handle() : Handle<GameObject>();

    const double now = Time::UnscaledTime();
    // clickTime is set on release, so this measures from the last click's release to this press. A
    // press 0.2 s later on the same object counts 2, one 0.4 s later starts again at 1.
    if (pressedHandle && pressedHandle == lastClicked_ && now - p.clickTime < kMultiClickSeconds)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.pointerPress = pressedHandle;
    p.rawPointerPress = over;
    // Looked up apart from the press target, so the two can differ, as with a button inside a
    // draggable list.
    GameObject* drag = HandlerOf<IDragHandler>(over.get());
    p.pointerDrag = drag ? drag->handle() : Handle<GameObject>();
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& x) { x.OnInitializePotentialDrag(p); });
}

// Sends up, then click or drop, then end-drag, then exit. Up goes to the pressed object wherever
// the finger lifts. Drop handlers still see dragging and pointerDrag set, while end-drag handlers
// find the press fields cleared.
void EventSystem::Release(const RaycastResult& hit) {
    PointerEventData& p = pointer_;
    const Handle<GameObject> press = p.pointerPress;
    Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(p); });
    GameObject* upHandler = HandlerOf<IPointerClickHandler>(hit.gameObject.get());
    // The handle is tested again because the up handler may have destroyed the object. An object
    // that is both press and drag target keeps its press while dragged, so it clicks, and no drop
    // is sent, when released over itself.
    if (press && press == upHandler && p.eligibleForClick) {
        p.clickTime = Time::UnscaledTime();
        lastClicked_ = press;
        // Recorded before the click handlers run, while the object's path can still be read.
        Trace::Record("ui", "click", {{"target", press->Path()}, {"x", p.position.x}, {"y", p.position.y}});
        Execute<IPointerClickHandler>(press.get(), [&](IPointerClickHandler& x) { x.OnPointerClick(p); });
    } else if (p.pointerDrag && p.dragging) {
        ExecuteHierarchy<IDropHandler>(hit.gameObject.get(), [&](IDropHandler& x) { x.OnDrop(p); });
    }
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    if (p.pointerDrag && p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& x) { x.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag.Reset();
    // A finger that lifts is over nothing any more.
    ChangeHover(nullptr);
    pressed_ = false;
}

// Rebuilds the hover only when the top object changes, so resting on one object sends no events.
void EventSystem::Move(const RaycastResult& hit) {
    if (hit.gameObject.get() != pointer_.pointerEnter.get() || (!hit.isValid() && pointer_.pointerEnter))
        ChangeHover(hit.gameObject.get());
}

void EventSystem::Drag() {
    PointerEventData& p = pointer_;
    if (!p.IsPointerMoving() || !p.pointerDrag) return;
    if (!p.dragging) {
        const Vec2 moved = p.position - p.pressPosition;
        // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 8) gives 100
        // and begins the drag, while (6, 7) gives 85 and does not. Once dragging, coming back
        // within the distance does not stop it.
        const bool far = moved.x * moved.x + moved.y * moved.y >= pixelDragThreshold * pixelDragThreshold;
        if (p.useDragThreshold && !far) return;
        Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& x) { x.OnBeginDrag(p); });
        p.dragging = true;
    }
    // A drag takes the press over: the pressed object is released without a click.
    if (p.pointerPress && p.pointerPress != p.pointerDrag) {
        Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    // Also runs in the frame that began the drag. The handle is tested again, as the begin or up
    // handlers may have destroyed the object.
    if (p.pointerDrag) Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& x) { x.OnDrag(p); });
}

namespace {

// What the last layout pass was made at. While none of it has moved, another pass would change
// nothing, so a frame with no change skips the walk over the whole tree. A root canvas's scale is
// kept too, since a canvas scaler's settings are plain fields that no change count sees.
struct LayoutPass {
    const World* world = nullptr;  // null: the next frame makes a pass
    std::uint64_t changes = 0;
    Rect screen{};
    std::vector<std::pair<const GameObject*, float>> rootCanvasScales;

    bool StillHolds(const World& now) const {
        if (world != &now || changes != SceneChanges::Count() || screen != ScreenFrame::Screen().rect)
            return false;
        // Checked last, so these raw pointers are followed only while the world and the change
        // count are those of the recorded pass.
        for (const auto& [canvas, scale] : rootCanvasScales)
            if (CanvasScaler::ScaleFactorOf(*canvas) != scale) return false;
        return true;
    }
};

LayoutPass& LastLayoutPass() {
    static LayoutPass pass;
    return pass;
}

// Places each rectangle in its parent's frame, going parent first. Unlike the hit test it does not
// skip inactive objects, so they are in place when switched on.
void SyncTree(GameObject& object, const ScreenFrame* parent, LayoutPass& pass) {
    const auto* rect =
        static_cast<const RectTransform*>(detail::UiTag::First(object, detail::UiKind::RectTransform));
    ScreenFrame frame;
    if (rect) {
        frame = rect->FrameIn(parent ? *parent : ScreenFrame::Screen());
        // A root canvas without a scaler is recorded with 1, so a scaler that later gives it
        // another scale is noticed as well.
        if (rect->IsRootCanvas())
            pass.rootCanvasScales.emplace_back(&object, CanvasScaler::ScaleFactorOf(object));
    }
    for (Transform* child : object.transform().children())
        SyncTree(child->gameObject(), rect ? &frame : nullptr, pass);
}

}  // namespace

void SyncLayout() {
    World* world = World::CurrentOrNull();
    if (!world) return;
    LayoutPass& pass = LastLayoutPass();
    if (pass.StillHolds(*world)) return;
    // If the count goes from 41 to 42 during the pass, the world is left null and the next frame
    // walks again. When that pass starts and ends at 42, later frames can skip.
    const std::uint64_t before = SceneChanges::Count();
    pass.rootCanvasScales.clear();
    for (GameObject* root : world->RootObjects()) SyncTree(*root, nullptr, pass);
    // Only a pass that found everything in place shows that another would change nothing; one that
    // moved something is made again next frame.
    pass.world = SceneChanges::Count() == before ? world : nullptr;
    pass.changes = SceneChanges::Count();
    pass.screen = ScreenFrame::Screen().rect;
}

// Each call adds a hook, so call it once per world. The hook captures nothing and looks the system
// up every frame. Layout is synced before Process so that handlers read Transforms that match the
// rectangles.
void InstallEventSystem(World& world) {
    EventSystem::Current().Reset();
    world.AddFrameHook(FramePhase::EarlyUpdate, [] {
        Input::SampleIfNeeded();
        SyncLayout();
        EventSystem::Current().Process();
    });
}

RaycastResult HitAtCentre(const GameObject& widget) {
    const auto* rect = widget.GetComponent<RectTransform>();
    if (!rect || !widget.activeInHierarchy()) return {};
    return EventSystem::Current().Raycast(rect->ScreenRect().Center());
}

// Makes its own hit test at once instead of reading the last frame's result. A widget with no
// graphic of its own can still be pressed through a graphic inside it.
bool PressWidget(GameObject& widget) {
    const auto* rect = widget.GetComponent<RectTransform>();
    if (!rect || !widget.activeInHierarchy() || InputFeed::IsPointerHeld()) return false;
    const Vec2 centre = rect->ScreenRect().Center();
    const GameObject* top = EventSystem::Current().Raycast(centre).gameObject.get();
    if (!top || !top->transform().IsChildOf(widget.transform())) return false;
    InputFeed::PointerDown(centre);
    return true;
}

bool TapWidget(GameObject& widget) {
    // When the press is refused no release is fed either, so a pointer already held elsewhere is
    // not lifted.
    if (!PressWidget(widget)) return false;
    InputFeed::PointerUp();
    return true;
}

}  // namespace engine::ui
