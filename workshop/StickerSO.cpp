#include "workshop/StickerSO.h"

#include "platform/store/SaveStore.h"

void StickerSO::Initialize() {
    // 3.
    isUnlock = defaultUnlock ? true : engine::SaveStore::Shared().Load<bool>(SaveKey(), false);
}

void StickerSO::UnlockSticker() {
    // 4.
    if (isUnlock) return;
    isUnlock = true;
    engine::SaveStore::Shared().Save(SaveKey(), true);
}
