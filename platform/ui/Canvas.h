#pragma once

#include "platform/engine/Component.h"

namespace engine::ui {

// The root of a UI tree; it covers the screen. Higher sorting orders draw, and are hit, first.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine::ui
