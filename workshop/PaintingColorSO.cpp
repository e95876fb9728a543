#include "workshop/PaintingColorSO.h"

#include "platform/store/SaveStore.h"

void PaintingColorSO::Initialize() {
    // A colour free by design never reads the store.
    isUnlock = defaultUnlock ? true : engine::SaveStore::Shared().Load<bool>(SaveKey(), false);
}

void PaintingColorSO::UnlockColor() {
    if (isUnlock) return;
    isUnlock = true;
    engine::SaveStore::Shared().Save(SaveKey(), true);
}
