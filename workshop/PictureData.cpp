/*
 * Decodes a stored PNG once into a texture and a sprite that shares it.
 */
#include "workshop/PictureData.h"

#include <optional>

#include "platform/engine/Log.h"
#include "platform/image/PngCodec.h"
#include "platform/image/Sprite.h"
#include "platform/store/SaveStore.h"

const engine::ui::SpritePtr& PictureData::GetSpr() {
    if (loaded) return spr;
    // Set before the attempt, so a failed load is not repeated, nor its warning.
    loaded = true;
    const auto png = engine::SaveStore::Shared().LoadImage(keyName);
    auto picture = png ? std::optional(engine::DecodePng(*png)) : std::nullopt;
    if (!picture || !*picture) {
        engine::Log::Warning("The picture " + keyName + " cannot be loaded; its page stays empty");
        return spr;
    }
    texture2D = std::make_shared<engine::Texture2D>(std::move(picture->value()));
    const engine::Rect whole{0, 0, static_cast<float>(texture2D->Width()),
                             static_cast<float>(texture2D->Height())};
    if (auto sprite = engine::Sprite::Create(texture2D, whole, {0.5f, 0.5f}))
        spr = std::make_shared<const engine::Sprite>(*sprite);
    return spr;
}

// The loaded flag stays set, so GetSpr then returns an empty sprite without reading the store
// again.
void PictureData::DeleteSource() {
    spr.reset();
    texture2D.reset();
}
