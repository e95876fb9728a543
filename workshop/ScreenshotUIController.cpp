/*
 * Shows a cropped picture and carries out the player's choice for it. The crop event, heard only
 * while the component is enabled, starts a routine that stores the texture in cropImage, plays the
 * flash and shrink, and then shows the buttons. The button actions share cropImage and read it
 * when their callback runs. TurnOff ends a preview and lifts the native-ad block that
 * OnShowPreview sets.
 */
#include "workshop/ScreenshotUIController.h"

#include <utility>

#include "ads/AdRequests.h"
#include "ads/NativeAdsUI.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameUtility.h"
#include "foundation/GameUtils.h"
#include "platform/engine/Log.h"
#include "platform/image/PngCodec.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "simulator/GunSourceManager.h"
#include "workshop/CropperManager.h"
#include "workshop/NotifyEffectController.h"
#include "workshop/PictureActions.h"

namespace {

constexpr float kPreviewScale = 0.6f;

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null when the image or its rect is missing; callers check before resizing.
engine::ui::RectTransform* RectOf(const engine::Handle<engine::ui::RawImage>& image) {
    return image ? image->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

void SuccessNotice() {
    if (const auto notices = NotifyEffectController::Instance) notices->ShowSuccessfulEffect();
}

}  // namespace

void ScreenshotUIController::Awake() {
    // The full screen size is where each shrink starts. With a scale of 0.6, a 1080 by 1920 screen
    // ends at 648 by 1152.
    defaultSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    if (auto* rect = RectOf(capture)) rect->SetSizeDelta(defaultSize);
}

void ScreenshotUIController::OnEnable() {
    cropSubscription_ = CropperManager::OnCropImage.SubscribeScoped(
        [this](std::shared_ptr<engine::Texture2D> texture) { OnShowPreview(std::move(texture)); });
}

void ScreenshotUIController::OnDisable() {
    // The handler captures this, so the subscription must not outlast the enabled state.
    cropSubscription_.Reset();
}

void ScreenshotUIController::OnShowPreview(std::shared_ptr<engine::Texture2D> texture) {
    NativeAdsUI::BlockNative(true);
    // The new picture arrives only at the end of the frame; until then the actions find none
    // instead of the previous one.
    cropImage.reset();
    StartCoroutine(Capture_IE(std::move(texture)));
}

engine::Routine ScreenshotUIController::Capture_IE(std::shared_ptr<engine::Texture2D> texture) {
    co_await engine::WaitForEndOfFrame();
    // TurnOff fades the group to 0, so a later preview would stay invisible without this.
    if (canvasGroup) canvasGroup->SetAlpha(1);
    cropImage = std::move(texture);
    if (capture) capture->SetTexture(cropImage);
    // The buttons stay hidden until the animation is over, so no choice is made from them halfway
    // through it.
    Show(closeBtn, false);
    Show(buttonHolder, false);
    co_await Flash_IE();
    SuccessNotice();
    Show(closeBtn, true);
    Show(buttonHolder, true);
}

engine::Routine ScreenshotUIController::Flash_IE() {
    // The previous run faded the flash out and left the image shrunk; both are put back before the
    // holder appears.
    if (flash) flash->SetColor(engine::Color::White());
    auto* rect = RectOf(capture);
    if (rect) rect->SetSizeDelta(defaultSize);
    Show(imageHolder, true);
    co_await Ozmira::GameUtility::GetWait(0.2f);
    // This fade is not awaited: its 0.25 s run beside the 0.3 s shrink. With the 0.2 s hold before
    // them, the routine takes about half a second, or only the hold when there is no rect.
    if (flash) engine::Tweens::Fade(*flash, 0, 0.25f).SetEase(engine::Ease::OutQuint);
    if (rect)
        co_await engine::Tweens::SizeDelta(*rect, defaultSize * kPreviewScale, 0.3f)
            .SetEase(engine::Ease::OutCubic);
}

void ScreenshotUIController::TurnOff() {
    // The holder is hidden only once the fade ends, or at once without a group. The callback keeps
    // a copy of the handle, so it does not depend on this controller still existing.
    if (canvasGroup)
        engine::Tweens::Fade(*canvasGroup, 0, 0.3f).OnComplete([holder = imageHolder] {
            Show(holder, false);
        });
    else
        Show(imageHolder, false);
    Show(closeBtn, false);
    Show(buttonHolder, false);
    NativeAdsUI::BlockNative(false);
}

void ScreenshotUIController::CloseButtonClick() {
    TurnOff();
    if (const auto notices = NotifyEffectController::Instance) notices->ShowDeletedEffect();
    ButtonClick::PlayClickSound();
}

void ScreenshotUIController::SaveButtonClick() {
    ButtonClick::PlayClickSound();
    AdRequests::Interstitial(
        [self = HandleAs<ScreenshotUIController>()] {
            // A picture that could not be kept stays on show, so it can still go to the gallery.
            if (!self) return;
            // True also covers having nothing to keep, so the preview closes then too.
            if (self->KeepPicture()) {
                self->TurnOff();
            } else if (const auto notices = NotifyEffectController::Instance) {
                notices->ShowFailedEffect();
            }
        },
        kKeepPlacement);
}

bool ScreenshotUIController::KeepPicture() {
    const auto catalogue = GunSourceManager::Instance;
    const std::shared_ptr<GunSO> gun = catalogue ? catalogue->CurrentGun() : nullptr;
    // Nothing to keep, or no gun to keep it for: nothing fails.
    if (!gun || !cropImage) return true;
    // The same name is used for the file and for the list entry, which is how the library finds
    // the picture again.
    const std::string name = gun->CreateKeyName();
    const auto png = engine::EncodePng(GameUtils::Resize(*cropImage, 0.5f));
    // The name joins the gun's list only once its file is there, so the library never lists a picture
    // it cannot load.
    if (!png || !engine::SaveStore::Shared().SaveImage(name, *png)) {
        engine::Log::Error("The picture " + name + " could not be written; it is not kept");
        return false;
    }
    if (!gun->AddCapture(name)) {
        engine::Log::Error("The picture " + name + " could not be listed; it is not kept");
        return false;
    }
    return true;
}

void ScreenshotUIController::SaveToDevice() {
    PictureActions::SaveToGallery(*this, Picture(), album, folderName, kGalleryPlacement);
}

void ScreenshotUIController::ShareBtnClick() {
    PictureActions::Share(*this, Picture(), kSharePlacement);
}

PictureActions::PictureSource ScreenshotUIController::Picture() {
    // The picture is looked up through the handle when the action runs, so a destroyed controller
    // gives none and a newer snapshot takes the place of the older.
    return [self = HandleAs<ScreenshotUIController>()]() -> std::shared_ptr<const engine::Texture2D> {
        return self ? self->cropImage : nullptr;
    };
}
