#pragma once

#include "platform/engine/Transform.h"

// The saved and deleted notices ("NotifyEffect" with "SavedNotice", "NotSavedNotice" and "DeletedNotice")
// on `canvas`: the painting scene's and the home scene's library show them.
void AddNotices(engine::Transform& canvas);
