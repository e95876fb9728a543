#pragma once

#include "platform/engine/Component.h"

// Marks a visible part of a gun visual; nothing reads it.
class PartVisual : public engine::Component {};
