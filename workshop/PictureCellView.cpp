/*
 * Binds a page to one picture record and runs its buttons on that record: save and share pass
 * through PictureActions, removal through the list's controller.
 */
#include "workshop/PictureCellView.h"

#include "foundation/ButtonClick.h"
#include "workshop/LibraryScrollerController.h"
#include "workshop/NotifyEffectController.h"

void PictureCellView::SetData(std::shared_ptr<PictureData> data, LibraryScrollerController& controller) {
    pictureData = std::move(data);
    libraryScrollerController = controller.HandleAs<LibraryScrollerController>();
    if (engine::ui::Image* image = picture.get())
        image->SetSprite(pictureData ? pictureData->GetSpr() : nullptr);
}

PictureActions::PictureSource PictureCellView::Picture() const {
    // The source holds the record, not the page, so a page given another picture during the ad
    // still saves or shares the one that was pressed.
    return [record = pictureData]() -> std::shared_ptr<const engine::Texture2D> {
        return record ? record->texture2D : nullptr;
    };
}

void PictureCellView::SaveBtnClick() {
    PictureActions::SaveToGallery(*this, Picture(), album, folderName, kGalleryPlacement);
}

void PictureCellView::ShareBtnClick() {
    PictureActions::Share(*this, Picture(), kSharePlacement);
}

void PictureCellView::RemovePicture() {
    // With the controller gone nothing is removed, yet the click and the notice still come.
    if (LibraryScrollerController* controller = libraryScrollerController.get())
        controller->RemoveData(pictureData);
    ButtonClick::PlayClickSound();
    if (const auto notices = NotifyEffectController::Instance) notices->ShowDeletedEffect();
}
