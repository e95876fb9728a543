#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

// An object on the "UI" layer with a rect transform, under a parent.
inline engine::GameObject& UiObject(const std::string& name, engine::Transform* parent) {
    auto& object = engine::GameObject::Create(name, parent);
    object.SetLayer(engine::Layers::UI);
    object.AddComponent<engine::ui::RectTransform>();
    return object;
}
