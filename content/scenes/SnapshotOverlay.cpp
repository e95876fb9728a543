#include "content/scenes/SnapshotOverlay.h"

#include <string>

#include "content/scenes/UiBuilder.h"
#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "workshop/CropperManager.h"
#include "workshop/ScreenshotUIController.h"
#include "workshop/SnapshotButton.h"

using ButtonClick::ClickSound;
using engine::GameObject;
namespace eui = engine::ui;

namespace {

constexpr int kOverlaySortingOrder = 4;

// A captioned button whose click runs `method` of `target`; the method plays the click sound where
// its steps say.
template <class T>
GameObject& ActionButton(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Vec2 anchor, const std::string& caption, T& target,
                         void (T::*method)()) {
    auto& object = content::ImageObject(name, &parent, position, size, anchor, engine::Color::White());
    content::Label(object.transform(), caption);
    ButtonClick::Bind(object.AddComponent<eui::Button>(), target, method, ClickSound::ByAction);
    return object;
}

void AddCapturer() {
    // The gun is authored at the origin: the capturer stands there and the camera looks at it.
    auto& cropper = GameObject::Create("CropperManager").AddComponent<CropperManager>();
    auto& camera = GameObject::Create("CaptureCamera");
    auto& captureCamera = camera.AddComponent<engine::Camera>();
    if (const engine::Camera* main = engine::Camera::main()) captureCamera.fieldOfView = main->fieldOfView;
    cropper._captureCamera = captureCamera.HandleAs<engine::Camera>();
    camera.SetActive(false);
}

void AddPreview() {
    auto& canvasObject = content::UiObject("ScreenshotCanvas", nullptr);
    canvasObject.GetComponent<eui::RectTransform>()->Stretch();
    canvasObject.AddComponent<eui::Canvas>().sortingOrder = kOverlaySortingOrder;
    auto& group = canvasObject.AddComponent<eui::CanvasGroup>();
    group.SetAlpha(0);
    auto& preview = canvasObject.AddComponent<ScreenshotUIController>();
    preview.canvasGroup = group.HandleAs<eui::CanvasGroup>();

    auto& holder = content::Backdrop("ImageHolder", &canvasObject.transform(), {0, 0, 0, 0.6f});
    preview.imageHolder = holder.handle();
    auto& capture = content::UiObject("Capture", &holder.transform());
    capture.AddComponent<eui::RawImage>().raycastTarget = false;
    preview.capture = capture.GetComponent<eui::RawImage>()->HandleAs<eui::RawImage>();
    auto& flash = content::Backdrop("Flash", &holder.transform(), {1, 1, 1, 0});
    flash.GetComponent<eui::Image>()->raycastTarget = false;
    preview.flash = flash.GetComponent<eui::Image>()->HandleAs<eui::Image>();

    preview.closeBtn = ActionButton("SnapshotCloseButton", holder.transform(), {-110, -110}, {140, 140},
                                    {1, 1}, "X", preview, &ScreenshotUIController::CloseButtonClick)
                           .handle();
    auto& buttons = content::UiObject("ButtonHolder", &holder.transform());
    buttons.GetComponent<eui::RectTransform>()->Stretch();
    preview.buttonHolder = buttons.handle();
    ActionButton("SnapshotKeepButton", buttons.transform(), {-340, 200}, {300, 140}, {0.5f, 0}, "Keep",
                 preview, &ScreenshotUIController::SaveButtonClick);
    ActionButton("SnapshotGalleryButton", buttons.transform(), {0, 200}, {300, 140}, {0.5f, 0}, "Gallery",
                 preview, &ScreenshotUIController::SaveToDevice);
    ActionButton("SnapshotShareButton", buttons.transform(), {340, 200}, {300, 140}, {0.5f, 0}, "Share",
                 preview, &ScreenshotUIController::ShareBtnClick);
    holder.SetActive(false);
}

}  // namespace

void AddSnapshots(engine::Transform& canvas) {
    AddCapturer();
    auto& snapshot = content::ImageObject("SnapshotButton", &canvas, {-110, -110}, {140, 140}, {1, 1},
                                          engine::Color::White());
    content::Label(snapshot.transform(), "Snap");
    auto& button = snapshot.AddComponent<SnapshotButton>();
    ButtonClick::Bind(snapshot.AddComponent<eui::Button>(), button, &SnapshotButton::OnClick,
                      ClickSound::ByAction);
    AddPreview();
}
