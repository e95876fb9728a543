#pragma once

#include "platform/engine/Transform.h"

// The painting scene's screen: the three task panels with their buttons on `canvas`, and on canvases of
// their own above it the tutorial overlay, the notices, and the UI controller with the two save warnings.
void AddCustomSkinPanels(engine::Transform& canvas);
