/*
 * Builds the closed picture library window on its own canvas and returns the handler that the
 * caller uses to work with it. The window object carries both the handler and the scroller
 * controller; the controller gets handles to the list, the next and previous buttons and the empty
 * message, plus a template from which pages are made. Taps on a page go to that page's own view,
 * taps on the side buttons to the controller, and the close button to the handler.
 */
#include "content/scenes/LibraryWindow.h"

#include <string>

#include "content/scenes/Builders.h"
#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingScroller.h"
#include "workshop/LibraryScrollerController.h"
#include "workshop/LibraryUIHandler.h"
#include "workshop/PictureCellView.h"

using ButtonClick::ClickSound;
using engine::GameObject;
namespace eui = engine::ui;

namespace {

constexpr int kLibrarySortingOrder = 5;
constexpr engine::Vec2 kBottom{0.5f, 0};
constexpr engine::Vec2 kButtonSize{260, 130};

// A page: the picture over the whole page and its three buttons along the bottom.
GameObject& BuildPictureCell(engine::Transform* parent) {
    auto& cell = build::Object("PictureCell", parent);
    auto& view = cell.AddComponent<PictureCellView>();
    view.picture = build::Mark("Picture", &cell.transform(), {0, 60}, {640, 1140}, engine::Color::White())
                       .HandleAs<eui::Image>();
    // The view's methods play the click sound where their steps say.
    const struct {
        const char* name;
        float x;
        const char* caption;
        void (PictureCellView::*action)();
    } buttons[] = {
        {"PictureSaveButton", -270, "Save", &PictureCellView::SaveBtnClick},
        {"PictureShareButton", 0, "Share", &PictureCellView::ShareBtnClick},
        {"PictureRemoveButton", 270, "Remove", &PictureCellView::RemovePicture},
    };
    // With centres 270 apart and a width of 260, neighbouring buttons leave a gap of 10: the left
    // one ends at -140 and the middle one begins at -130.
    for (const auto& b : buttons)
        build::Button(b.name, &cell.transform(), {b.x, 70}, kButtonSize, engine::Color::White(), b.caption,
                      view, b.action, ClickSound::ByAction, kBottom);
    return cell;
}

}  // namespace

LibraryUIHandler& AddLibraryWindow() {
    auto& canvas = build::Canvas("LibraryCanvas", nullptr, kLibrarySortingOrder);

    auto& window =
        build::Backdrop("LibraryWindow", &canvas.transform(), {0.1f, 0.1f, 0.12f, 0.95f}).gameObject();
    window.AddComponent<eui::CanvasGroup>();
    auto& handler = window.AddComponent<LibraryUIHandler>();

    // Fully transparent: the image gives the list its rectangle without hiding the window's
    // backdrop. The mask clips pages that reach beyond that rectangle while they scroll.
    auto& list =
        build::Image("LibraryList", &window.transform(), {0, 0}, {756, 1344}, {0, 0, 0, 0}).gameObject();
    list.AddComponent<eui::RectMask2D>();
    auto& scroller = list.AddComponent<eui::RecyclingScroller>();
    // Makes the list settle on a page instead of stopping between two.
    scroller.snapping = true;

    // The controller's and the handler's methods play the click sound where their steps say.
    auto& controller = window.AddComponent<LibraryScrollerController>();
    controller.scroller = scroller.HandleAs<eui::RecyclingScroller>();
    controller.cellViewPrefab = {"PictureCell", engine::Template(BuildPictureCell)};
    // Both side buttons hang under this one stretched object, so the controller can show or hide
    // them together, besides having a handle to each.
    auto& selecter = build::Stretched("Selecter", &window.transform());
    controller.selecter = selecter.handle();
    // Anchored to the right edge, 150 inwards; the previous button mirrors this on the left.
    auto& next = build::Button("NextPictureButton", &selecter.transform(), {-150, 0}, kButtonSize,
                               engine::Color::White(), "Next", {1, 0.5f});
    ButtonClick::Bind(next, controller, &LibraryScrollerController::NextPicture, ClickSound::ByAction);
    controller.nextButton = next.gameObject().handle();
    auto& prev = build::Button("PrevPictureButton", &selecter.transform(), {150, 0}, kButtonSize,
                               engine::Color::White(), "Prev", {0, 0.5f});
    ButtonClick::Bind(prev, controller, &LibraryScrollerController::PrevPicture, ClickSound::ByAction);
    controller.prevButton = prev.gameObject().handle();
    auto& empty = build::Placed("LibraryEmpty", &window.transform(), {0, 0}, {800, 200});
    build::Caption("LibraryEmptyLabel", &empty.transform(), "No pictures yet");
    controller.emptyTxt = empty.handle();
    build::Button("LibraryCloseButton", &window.transform(), {150, -110}, kButtonSize, engine::Color::White(),
                  "Close", handler, &LibraryUIHandler::CloseBtnClick, ClickSound::ByAction, {0, 1});
    // Closed last, once the controls are built and wired; the returned handler stays usable while
    // its window is inactive.
    window.SetActive(false);
    return handler;
}
