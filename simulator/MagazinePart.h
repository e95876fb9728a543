#pragma once

#include "platform/engine/Component.h"

// Marks the magazine of a gun visual; the reload animation slides it out and back. A gun without one
// reloads at once.
class MagazinePart : public engine::Component {};
