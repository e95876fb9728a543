#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Graphic;

// One UI object under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    int sortingOrder = 0;  // of the canvas it draws on
    int depth = 0;         // drawing position on that canvas; higher draws later
    Vec2 screenPosition{};

    bool isValid() const { return gameObject.IsAlive(); }
};

// The primary pointer as the event system delivers it.
struct PointerEventData {
    Vec2 position{};
    Vec2 delta{};  // since the previous frame
    Vec2 pressPosition{};
    RaycastResult pointerCurrentRaycast;  // none in a frame with no touch and no press held
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;     // the object the pointer is over
    Handle<GameObject> pointerPress;     // the object that took the press (it gets up and click)
    Handle<GameObject> rawPointerPress;  // the object hit by the press
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    // A press handler may clear this to start a drag at the first move (sliders do).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;  // unscaled seconds of the last click

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Components implement these to receive pointer events from the event system. A handler runs only
// while its component is active and enabled.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
