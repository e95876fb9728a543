#include "simulator/InputManager.h"

#include "platform/input/Input.h"

using engine::Input;

void InputManager::Awake() {
    ApplySingletonConvention(*this);
}

void InputManager::Update() {
    // 1.
    leftMouseClick = Input::GetMouseButtonDown(0);
    // 2.
    leftMouseUp = Input::GetMouseButtonUp(0);
    // 3.
    if (leftMouseUp) OnMouseUp.Raise();
    // 4.
    if (leftMouseClick) OnMouseDown.Raise();
    // 5. Last, so this frame's handlers still see the previous frame's held flag.
    leftMouse = Input::GetMouseButton(0);
}

void InputManager::OnDestroy() {
    OnMouseUp.Clear();
}
