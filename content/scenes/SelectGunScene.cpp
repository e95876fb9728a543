#include "content/scenes/SelectGunScene.h"

#include "ads/NativeAdsUI.h"
#include "content/scenes/SceneWidgets.h"
#include "content/scenes/SimulatorScene.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/CollectionGunCellView.h"
#include "ui/CollectionNativeCellView.h"
#include "ui/CollectionScrollerController.h"

using engine::GameObject;
using engine::Transform;
namespace eui = engine::ui;
using scenewidgets::ImageObject;
using scenewidgets::Label;

namespace {

constexpr engine::Vec2 kListSize{960, 1600};

// A gun's cell: a card with the gun's icon, its name and a lock badge, pressed as one button.
GameObject& BuildGunCell(Transform* parent) {
    auto& cell = scenewidgets::UiObject("GunCell", parent);
    cell.AddComponent<eui::Image>().SetColor({0.16f, 0.17f, 0.2f, 1});
    auto& view = cell.AddComponent<CollectionGunCellView>();
    auto& icon = ImageObject("Icon", cell.transform(), {-200, 20}, {400, 200}, engine::Color::White());
    icon.raycastTarget = false;
    view.gunIcon = icon.HandleAs<eui::Image>();
    auto& unlockedIcon =
        ImageObject("IconUnlocked", cell.transform(), {-200, 20}, {400, 200}, engine::Color::White());
    unlockedIcon.raycastTarget = false;
    view.gunIconUnlocked = unlockedIcon.HandleAs<eui::Image>();
    view.gunName = Label("Name", cell.transform(), {220, 20}, {420, 80}, "").HandleAs<eui::Text>();
    auto& badge =
        ImageObject("Locked", cell.transform(), {-60, -60}, {90, 90}, {0.9f, 0.75f, 0.2f, 1}, {1, 1});
    badge.raycastTarget = false;
    view.locked = badge.gameObject().handle();
    cell.AddComponent<eui::Button>().onClick.Subscribe([self = view.HandleAs<CollectionGunCellView>()] {
        if (self) self->OnClick();
    });
    return cell;
}

// A native-ad cell: the native view fills in its content once an ad arrives; the placeholder shows
// until then.
GameObject& BuildNativeCell(Transform* parent) {
    auto& cell = scenewidgets::UiObject("NativeCell", parent);
    cell.AddComponent<CollectionNativeCellView>();
    auto& viewObject = scenewidgets::UiObject("NativeAd", &cell.transform());
    viewObject.GetComponent<eui::RectTransform>()->Stretch();
    auto& view = viewObject.AddComponent<NativeAdsUI>();
    auto& content = scenewidgets::UiObject("Content", &viewObject.transform());
    content.GetComponent<eui::RectTransform>()->Stretch();
    content.AddComponent<eui::Image>().SetColor({0.95f, 0.95f, 0.9f, 1});
    view._content = content.handle();
    auto& icon = scenewidgets::UiObject("Icon", &content.transform());
    icon.GetComponent<eui::RectTransform>()->Place({-330, 0}, {200, 200});
    view._icon = icon.AddComponent<eui::RawImage>().HandleAs<eui::RawImage>();
    auto& adChoices = scenewidgets::UiObject("AdChoices", &content.transform());
    adChoices.GetComponent<eui::RectTransform>()->Place({-40, -40}, {48, 48}, {1, 1});
    view._adChoices = adChoices.AddComponent<eui::RawImage>().HandleAs<eui::RawImage>();
    view._adHeadline = Label("Headline", content.transform(), {120, 80}, {600, 80}, "").HandleAs<eui::Text>();
    view._adAdvertiser =
        Label("Advertiser", content.transform(), {120, 0}, {600, 60}, "").HandleAs<eui::Text>();
    view._adCallToAction =
        Label("CallToAction", content.transform(), {120, -90}, {300, 80}, "").HandleAs<eui::Text>();
    auto& placeholder =
        ImageObject("Placeholder", viewObject.transform(), {}, kListSize, {0.3f, 0.3f, 0.35f, 1});
    placeholder.gameObject().GetComponent<eui::RectTransform>()->Stretch();
    view.fakeButton = placeholder.gameObject().handle();
    return cell;
}

}  // namespace

void BuildSelectGunScene() {
    AddGunCatalogue();
    auto& canvas = scenewidgets::Canvas("SelectGunSceneCanvas");
    auto& list = ImageObject("GunList", canvas.transform(), {0, -60}, kListSize, {0, 0, 0, 0});
    list.gameObject().AddComponent<eui::RectMask2D>();
    auto& scroller = list.gameObject().AddComponent<eui::RecyclingScroller>();
    scroller.spacing = 0;

    auto& controller =
        GameObject::Create("CollectionScrollerController").AddComponent<CollectionScrollerController>();
    controller.scroller = scroller.HandleAs<eui::RecyclingScroller>();
    controller.gunCellView = {"GunCell", engine::Template(BuildGunCell)};
    controller.nativeCellView = {"NativeCell", engine::Template(BuildNativeCell)};
}
