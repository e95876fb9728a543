/*
 * Puts together the gun-selection scene: the gun catalogue, a canvas with a clipped scrolling
 * list, and a controller on a root object of its own. The two cell builders are not run directly
 * here; they are wrapped as templates and handed to the controller, which also gets the scroller.
 * Each builder makes a cell with its view component and stores handles to the child objects in the
 * view's fields, so the views need no lookup by name.
 */
#include "content/scenes/SelectGunScene.h"

#include "ads/NativeAdsUI.h"
#include "content/scenes/Builders.h"
#include "content/scenes/SimulatorScene.h"
#include "foundation/ButtonClick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/CollectionGunCellView.h"
#include "ui/CollectionNativeCellView.h"
#include "ui/CollectionScrollerController.h"

using engine::GameObject;
using engine::Transform;
namespace eui = engine::ui;

namespace {

constexpr engine::Vec2 kListSize{960, 1600};

// A gun's cell: a card with the gun's icon, its name and a lock badge, pressed as one button.
GameObject& BuildGunCell(Transform* parent) {
    auto& cell = build::Object("GunCell", parent);
    cell.AddComponent<eui::Image>().SetColor({0.16f, 0.17f, 0.2f, 1});
    auto& view = cell.AddComponent<CollectionGunCellView>();
    // The two icons share one rectangle and so cover each other; the view holds a handle to each.
    // They span x from -400 to 0, and the name beside them starts at 220 - 420 / 2 = 10.
    view.gunIcon = build::Mark("Icon", &cell.transform(), {-200, 20}, {400, 200}, engine::Color::White())
                       .HandleAs<eui::Image>();
    view.gunIconUnlocked =
        build::Mark("IconUnlocked", &cell.transform(), {-200, 20}, {400, 200}, engine::Color::White())
            .HandleAs<eui::Image>();
    view.gunName = build::Label("Name", &cell.transform(), {220, 20}, {420, 80}, "").HandleAs<eui::Text>();
    // Anchored to the card's top right corner: the centre is 60 in and half the badge is 45, which
    // leaves a margin of 15.
    view.locked =
        build::Mark("Locked", &cell.transform(), {-60, -60}, {90, 90}, {0.9f, 0.75f, 0.2f, 1}, {1, 1})
            .gameObject()
            .handle();
    // The view plays the click sound itself.
    ButtonClick::Bind(cell.AddComponent<eui::Button>(), view, &CollectionGunCellView::OnClick,
                      ButtonClick::ClickSound::ByAction);
    return cell;
}

// A native-ad cell: the native view fills in its content once an ad arrives; the placeholder shows
// until then.
GameObject& BuildNativeCell(Transform* parent) {
    auto& cell = build::Object("NativeCell", parent);
    cell.AddComponent<CollectionNativeCellView>();
    auto& viewObject = build::Stretched("NativeAd", &cell.transform());
    auto& view = viewObject.AddComponent<NativeAdsUI>();
    auto& content = build::Backdrop("Content", &viewObject.transform(), {0.95f, 0.95f, 0.9f, 1}).gameObject();
    view._content = content.handle();
    // The icon spans x from -430 to -230 and the texts start at -180 or further right, so the two
    // columns stay apart.
    view._icon = build::Placed("Icon", &content.transform(), {-330, 0}, {200, 200})
                     .AddComponent<eui::RawImage>()
                     .HandleAs<eui::RawImage>();
    view._adChoices = build::Placed("AdChoices", &content.transform(), {-40, -40}, {48, 48}, {1, 1})
                          .AddComponent<eui::RawImage>()
                          .HandleAs<eui::RawImage>();
    view._adHeadline =
        build::Label("Headline", &content.transform(), {120, 80}, {600, 80}, "").HandleAs<eui::Text>();
    view._adAdvertiser =
        build::Label("Advertiser", &content.transform(), {120, 0}, {600, 60}, "").HandleAs<eui::Text>();
    view._adCallToAction =
        build::Label("CallToAction", &content.transform(), {120, -90}, {300, 80}, "").HandleAs<eui::Text>();
    // Created after Content under the same parent, so it is drawn on top of Content while both are
    // active.
    view.fakeButton =
        build::Backdrop("Placeholder", &viewObject.transform(), {0.3f, 0.3f, 0.35f, 1}).gameObject().handle();
    return cell;
}

}  // namespace

void BuildSelectGunScene() {
    // Comes first, so the catalogue object exists before the list's controller is created.
    AddGunCatalogue();
    auto& canvas = build::Canvas("SelectGunSceneCanvas", nullptr);
    auto& list = build::Image("GunList", &canvas.transform(), {0, -60}, kListSize, {0, 0, 0, 0}).gameObject();
    // Clips the cells to the list's rectangle; the list's own image has alpha 0 and shows no
    // background.
    list.AddComponent<eui::RectMask2D>();
    auto& scroller = list.AddComponent<eui::RecyclingScroller>();
    scroller.spacing = 0;

    auto& controller =
        GameObject::Create("CollectionScrollerController").AddComponent<CollectionScrollerController>();
    controller.scroller = scroller.HandleAs<eui::RecyclingScroller>();
    // The name given with each template is the stem of the live cells' names, as in "GunCell_0".
    controller.gunCellView = {"GunCell", engine::Template(BuildGunCell)};
    controller.nativeCellView = {"NativeCell", engine::Template(BuildNativeCell)};
}
