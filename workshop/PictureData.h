#pragma once

#include <memory>
#include <string>

#include "platform/image/Texture2D.h"
#include "platform/ui/Image.h"

// One picture of the library: its file name in the gun's picture list, loaded on first use.
class PictureData {
  public:
    std::string keyName;
    engine::ui::SpritePtr spr;
    bool loaded = false;
    std::shared_ptr<engine::Texture2D> texture2D;

    explicit PictureData(std::string name) : keyName(std::move(name)) {}

    // The picture as a sprite over the whole texture, loaded from the save store the first time. A
    // picture whose file is missing or unreadable gives none, with a warning.
    const engine::ui::SpritePtr& GetSpr();
    void DeleteSource();
};
