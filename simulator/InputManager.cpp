#include "simulator/InputManager.h"

#include "platform/input/Input.h"

using engine::Input;

void InputManager::Awake() {
    ApplySingletonConvention(*this);
}

void InputManager::Update() {
    leftMouseClick = Input::GetMouseButtonDown(0);
    leftMouseUp = Input::GetMouseButtonUp(0);
    if (leftMouseUp) OnMouseUp.Raise();
    if (leftMouseClick) OnMouseDown.Raise();
    // Last, so this frame's handlers still see the previous frame's held flag.
    leftMouse = Input::GetMouseButton(0);
}

void InputManager::OnDestroy() {
    OnMouseUp.Clear();
}
