#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/image/Texture2D.h"

// What the snapshot preview and the picture library do with a picture: save it to the device gallery
// or share it, each after an interstitial that skips its capping and whose action runs in every case.
namespace PictureActions {

inline constexpr const char* kDefaultAlbum = "Ozmira Studio/Gun Simulator";
inline constexpr const char* kDefaultFolderName = "SaveImageCrop";

// The picture on show when the action runs; none does nothing.
using PictureSource = std::function<std::shared_ptr<const engine::Texture2D>()>;

// The interstitial and at once "btn_lib_save"; then the gallery save, the success notice and the
// click sound; with no picture to save, the not-saved notice in place of the save and the success.
void SaveToGallery(const engine::Component& owner, PictureSource picture, std::string album,
                   std::string folderName, const char* placement);
// The interstitial and at once "btn_lib_share"; then, on the owner: the click sound, the end of the
// frame, and the share sheet with the picture as "Image.png", the subject and the store page.
void Share(engine::Component& owner, PictureSource picture, const char* placement);

}  // namespace PictureActions
