/*
 * Keeps the unlock flag in memory and in the save store, under one key per sticker.
 */
#include "workshop/StickerSO.h"

#include "platform/store/SaveStore.h"

void StickerSO::Initialize() {
    isUnlock = defaultUnlock ? true : engine::SaveStore::Shared().Load<bool>(SaveKey(), false);
}

void StickerSO::UnlockSticker() {
    if (isUnlock) return;
    isUnlock = true;
    engine::SaveStore::Shared().Save(SaveKey(), true);
}
