/*
 * Ties a scroller page to a shared picture record and to the controller that owns the list, so the
 * page can be refilled with other data through SetData.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingScroller.h"
#include "workshop/PictureActions.h"
#include "workshop/PictureData.h"

class LibraryScrollerController;

// A page of the picture library: one picture, to save to the gallery, share or remove.
class PictureCellView : public engine::ui::ScrollerCellView {
  public:
    static constexpr const char* kGalleryPlacement = "Save image in library";
    static constexpr const char* kSharePlacement = "Share image in library";

    engine::Handle<engine::ui::Image> picture;
    // Shared, so an action waiting behind an ad keeps the record alive after the page moves on; it
    // may be null.
    std::shared_ptr<PictureData> pictureData;
    // A handle, checked before each use, since the controller may be gone.
    engine::Handle<LibraryScrollerController> libraryScrollerController;
    std::string album = PictureActions::kDefaultAlbum;
    std::string folderName = PictureActions::kDefaultFolderName;

    void SetData(std::shared_ptr<PictureData> data, LibraryScrollerController& controller);
    void SaveBtnClick();
    void ShareBtnClick();
    void RemovePicture();

  private:
    PictureActions::PictureSource Picture() const;
};
