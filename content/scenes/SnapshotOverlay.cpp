/*
 * Adds picture taking to a scene in three parts: a capturer with a camera of its own, a button on
 * the caller's canvas that starts a snapshot, and a preview on a separate canvas with keep,
 * gallery and share buttons. The capture camera and the preview's holder are left switched off.
 * The controllers get handles to these objects, so they can switch them on when a snapshot is
 * taken.
 */
#include "content/scenes/SnapshotOverlay.h"

#include <string>

#include "content/scenes/Builders.h"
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

// Higher than the default order of 0, so the preview is drawn over canvases that keep the default.
constexpr int kOverlaySortingOrder = 4;

void AddCapturer() {
    // The gun is authored at the origin: the capturer stands there and the camera looks at it.
    auto& cropper = GameObject::Create("CropperManager").AddComponent<CropperManager>();
    auto& camera = GameObject::Create("CaptureCamera");
    auto& captureCamera = camera.AddComponent<engine::Camera>();
    // The field of view is copied once, at build time, so that the captured picture is framed like
    // the view on screen. The scene's main camera must therefore exist before AddSnapshots is
    // called; without one the capture camera keeps its default.
    if (const engine::Camera* main = engine::Camera::main()) captureCamera.fieldOfView = main->fieldOfView;
    cropper._captureCamera = captureCamera.HandleAs<engine::Camera>();
    // Off between captures, so it does not draw the scene a second time each frame. The handle
    // stored above still refers to the camera.
    camera.SetActive(false);
}

void AddPreview() {
    auto& canvas = build::Canvas("ScreenshotCanvas", nullptr, kOverlaySortingOrder).gameObject();
    auto& group = canvas.AddComponent<eui::CanvasGroup>();
    // The preview starts invisible through the group as well as through the inactive holder, so
    // both have to change before it can be seen.
    group.SetAlpha(0);
    auto& preview = canvas.AddComponent<ScreenshotUIController>();
    preview.canvasGroup = group.HandleAs<eui::CanvasGroup>();

    // What is seen of the preview goes under this holder. The canvas above it stays active, so
    // ScreenshotUIController can work while the holder is off.
    auto& holder = build::Backdrop("ImageHolder", &canvas.transform(), {0, 0, 0, 0.6f}).gameObject();
    preview.imageHolder = holder.handle();
    auto& capture = build::Object("Capture", &holder.transform()).AddComponent<eui::RawImage>();
    capture.raycastTarget = false;
    preview.capture = capture.HandleAs<eui::RawImage>();
    // Created after the capture, so the white covers the picture; at alpha 0 it starts out unseen.
    auto& flash = build::Backdrop("Flash", &holder.transform(), {1, 1, 1, 0});
    flash.raycastTarget = false;
    preview.flash = flash.HandleAs<eui::Image>();

    // The preview's methods play the click sound where their steps say.
    preview.closeBtn = build::Button("SnapshotCloseButton", &holder.transform(), {-110, -110}, {140, 140},
                                     engine::Color::White(), "X", preview,
                                     &ScreenshotUIController::CloseButtonClick, ClickSound::ByAction, {1, 1})
                           .gameObject()
                           .handle();
    // The three choices have a holder of their own, apart from the close button, so the controller
    // can show or hide them as a group.
    auto& buttons = build::Stretched("ButtonHolder", &holder.transform());
    preview.buttonHolder = buttons.handle();
    // The buttons are centred at -340, 0 and 340; with a width of 300 that leaves gaps of 40.
    build::Button("SnapshotKeepButton", &buttons.transform(), {-340, 200}, {300, 140}, engine::Color::White(),
                  "Keep", preview, &ScreenshotUIController::SaveButtonClick, ClickSound::ByAction, {0.5f, 0});
    build::Button("SnapshotGalleryButton", &buttons.transform(), {0, 200}, {300, 140}, engine::Color::White(),
                  "Gallery", preview, &ScreenshotUIController::SaveToDevice, ClickSound::ByAction, {0.5f, 0});
    build::Button("SnapshotShareButton", &buttons.transform(), {340, 200}, {300, 140}, engine::Color::White(),
                  "Share", preview, &ScreenshotUIController::ShareBtnClick, ClickSound::ByAction, {0.5f, 0});
    // Last, once the children are built and the controller has its handles.
    holder.SetActive(false);
}

}  // namespace

void AddSnapshots(engine::Transform& canvas) {
    AddCapturer();
    // Sits on the scene's canvas and not on the preview's, so it can be used while the preview is
    // hidden.
    auto& snapshot = build::Button("SnapshotButton", &canvas, {-110, -110}, {140, 140},
                                   engine::Color::White(), "Snap", {1, 1});
    auto& button = snapshot.gameObject().AddComponent<SnapshotButton>();
    ButtonClick::Bind(snapshot, button, &SnapshotButton::OnClick, ClickSound::ByAction);
    AddPreview();
}
