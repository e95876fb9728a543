#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "workshop/PictureActions.h"

// The snapshot preview: shows each picture taken with a white flash and a shrink, then offers to keep it
// in the gun's picture list, save it to the gallery, share it, or discard it.
class ScreenshotUIController : public engine::Component {
  public:
    static constexpr const char* kKeepPlacement = "Close snapshot picture";
    static constexpr const char* kGalleryPlacement = "SaveImage_Snapscreen";
    static constexpr const char* kSharePlacement = "ShareImage_Snapscreen";

    engine::Handle<engine::ui::RawImage> capture;
    engine::Handle<engine::ui::Image> flash;
    engine::Handle<engine::GameObject> imageHolder;
    engine::Handle<engine::GameObject> closeBtn;
    engine::Handle<engine::GameObject> buttonHolder;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Vec2 defaultSize;
    std::shared_ptr<engine::Texture2D> cropImage;
    std::string album = PictureActions::kDefaultAlbum;
    std::string folderName = PictureActions::kDefaultFolderName;

    void OnShowPreview(std::shared_ptr<engine::Texture2D> texture);
    void TurnOff();
    void CloseButtonClick();
    void SaveButtonClick();
    void SaveToDevice();
    void ShareBtnClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Capture_IE(std::shared_ptr<engine::Texture2D> texture);
    engine::Routine Flash_IE();
    // The picture on show when an action runs.
    PictureActions::PictureSource Picture();
    // Writes a half-size copy of the picture and lists it with the current gun; false when the store
    // refused either.
    bool KeepPicture();

    engine::Event<std::shared_ptr<engine::Texture2D>>::Subscription cropSubscription_;
};
