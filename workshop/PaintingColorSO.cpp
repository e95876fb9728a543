#include "workshop/PaintingColorSO.h"

#include "platform/store/SaveStore.h"

void PaintingColorSO::Initialize() {
    // 3. A colour free by design never reads the store.
    isUnlock = defaultUnlock ? true : engine::SaveStore::Shared().Load<bool>(SaveKey(), false);
}

void PaintingColorSO::UnlockColor() {
    // 4.
    if (isUnlock) return;
    isUnlock = true;
    engine::SaveStore::Shared().Save(SaveKey(), true);
}
