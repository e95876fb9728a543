#include "content/scenes/LibraryWindow.h"

#include <string>

#include "content/scenes/UiBuilder.h"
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
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kBottom{0.5f, 0};

// A captioned button whose click runs `method` of `target`, which plays the click sound where its
// steps say.
template <class T>
GameObject& ActionButton(const std::string& name, engine::Transform& parent, engine::Vec2 position,
                         engine::Vec2 anchor, const std::string& caption, T& target, void (T::*method)()) {
    auto& object = content::ImageObject(name, &parent, position, {260, 130}, anchor, engine::Color::White());
    content::Label(object.transform(), caption).SetColor(content::kDarkCaption);
    ButtonClick::Bind(object.AddComponent<eui::Button>(), target, method, ClickSound::ByAction);
    return object;
}

// A page: the picture over the whole page and its three buttons along the bottom.
GameObject& BuildPictureCell(engine::Transform* parent) {
    auto& cell = content::UiObject("PictureCell", parent);
    auto& view = cell.AddComponent<PictureCellView>();
    auto& picture = content::ImageObject("Picture", &cell.transform(), {0, 60}, {640, 1140}, kCentre,
                                         engine::Color::White());
    picture.GetComponent<eui::Image>()->raycastTarget = false;
    view.picture = picture.GetComponent<eui::Image>()->HandleAs<eui::Image>();
    ActionButton("PictureSaveButton", cell.transform(), {-270, 70}, kBottom, "Save", view,
                 &PictureCellView::SaveBtnClick);
    ActionButton("PictureShareButton", cell.transform(), {0, 70}, kBottom, "Share", view,
                 &PictureCellView::ShareBtnClick);
    ActionButton("PictureRemoveButton", cell.transform(), {270, 70}, kBottom, "Remove", view,
                 &PictureCellView::RemovePicture);
    return cell;
}

}  // namespace

LibraryUIHandler& AddLibraryWindow() {
    auto& canvasObject = content::UiObject("LibraryCanvas", nullptr);
    canvasObject.GetComponent<eui::RectTransform>()->Stretch();
    canvasObject.AddComponent<eui::Canvas>().sortingOrder = kLibrarySortingOrder;

    auto& window = content::Backdrop("LibraryWindow", &canvasObject.transform(), {0.1f, 0.1f, 0.12f, 0.95f});
    window.AddComponent<eui::CanvasGroup>();
    auto& handler = window.AddComponent<LibraryUIHandler>();

    auto& list =
        content::ImageObject("LibraryList", &window.transform(), {0, 0}, {756, 1344}, kCentre, {0, 0, 0, 0});
    list.AddComponent<eui::RectMask2D>();
    auto& scroller = list.AddComponent<eui::RecyclingScroller>();
    scroller.snapping = true;

    auto& controller = window.AddComponent<LibraryScrollerController>();
    controller.scroller = scroller.HandleAs<eui::RecyclingScroller>();
    controller.cellViewPrefab = {"PictureCell", engine::Template(BuildPictureCell)};
    auto& selecter = content::UiObject("Selecter", &window.transform());
    selecter.GetComponent<eui::RectTransform>()->Stretch();
    controller.selecter = selecter.handle();
    controller.nextButton = ActionButton("NextPictureButton", selecter.transform(), {-150, 0}, {1, 0.5f},
                                         "Next", controller, &LibraryScrollerController::NextPicture)
                                .handle();
    controller.prevButton = ActionButton("PrevPictureButton", selecter.transform(), {150, 0}, {0, 0.5f},
                                         "Prev", controller, &LibraryScrollerController::PrevPicture)
                                .handle();
    auto& empty = content::UiObject("LibraryEmpty", &window.transform());
    empty.GetComponent<eui::RectTransform>()->Place({0, 0}, {800, 200});
    content::Label(empty.transform(), "No pictures yet");
    controller.emptyTxt = empty.handle();
    ActionButton("LibraryCloseButton", window.transform(), {150, -110}, {0, 1}, "Close", handler,
                 &LibraryUIHandler::CloseBtnClick);
    window.SetActive(false);
    return handler;
}
