#include "content/scenes/CustomSkinPanels.h"

#include <functional>
#include <string>

#include "content/scenes/SceneWidgets.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "workshop/ColorButton.h"
#include "workshop/ColorTaskPanel.h"
#include "workshop/ColorTaskStatesButton.h"
#include "workshop/CustomSkinMainWindow.h"
#include "workshop/CustomSkinUIController.h"
#include "workshop/MainTaskPanel.h"
#include "workshop/NotifyEffectController.h"
#include "workshop/SaveWarningUIHandler.h"
#include "workshop/SaveWarningWhenBuySkinUIHandler.h"
#include "workshop/StickerButton.h"
#include "workshop/StickerTaskPanel.h"
#include "workshop/TaskPanelAnim.h"
#include "workshop/TutorialHandler_CSS.h"

using engine::GameObject;
using engine::Vec2;
using scenewidgets::ButtonObject;
using scenewidgets::ImageObject;
using scenewidgets::Label;
namespace eui = engine::ui;

namespace {

constexpr float kButtonHeight = 150;
constexpr float kAssetSide = 140;
constexpr float kGap = 20;
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTopLeft{0, 1};
constexpr engine::Color kDim{0, 0, 0, 0.6f};

// `action` of the component behind `target` (declared on it or on a base), as a button's click.
template <class T, class Base>
std::function<void()> Bind(engine::Handle<T> target, void (Base::*action)()) {
    return [target, action] {
        if (T* t = target.get()) (t->*action)();
    };
}

GameObject& StretchedObject(const std::string& name, engine::Transform& parent) {
    auto& object = scenewidgets::UiObject(name, &parent);
    object.GetComponent<eui::RectTransform>()->Stretch();
    return object;
}

// A row laid out by a layout group, its left end at `position` from the parent's lower-left corner.
GameObject& Row(const std::string& name, engine::Transform& parent, Vec2 position, float height) {
    auto& row = scenewidgets::UiObject(name, &parent);
    auto& rect = *row.GetComponent<eui::RectTransform>();
    rect.Place(position, {0, height}, kBottomLeft);
    rect.SetPivot({0, 0.5f});
    auto& layout = row.AddComponent<eui::LayoutGroup>();
    layout.padding = {.left = kGap, .right = kGap};
    layout.spacing = kGap;
    return row;
}

// A marker child that lets taps through.
GameObject& Mark(const std::string& name, engine::Transform& parent, Vec2 position, Vec2 size,
                 engine::Color color, Vec2 anchor = {0.5f, 0.5f}) {
    auto& image = ImageObject(name, parent, position, size, color, anchor);
    image.raycastTarget = false;
    return image.gameObject();
}

// The template of one asset button: the icon, its selection frame (off) and its ad badge.
template <class Button>
engine::Template AssetButtonTemplate(const std::string& name) {
    return engine::Template([name](engine::Transform* parent) -> GameObject& {
        auto& icon = ImageObject(name, *parent, {}, {kAssetSide, kAssetSide}, engine::Color::White());
        auto& button = icon.gameObject().AddComponent<Button>();
        button.icon = icon.template HandleAs<eui::Image>();
        auto& frame = Mark("Activate", icon.transform(), {}, {kAssetSide + 16, 12}, {1, 1, 1, 1}, {0.5f, 0});
        frame.SetActive(false);
        button.activate = frame.handle();
        button.ads = Mark("Ads", icon.transform(), {24, -20}, {48, 34}, {1, 0.8f, 0.1f, 1}, {0, 1}).handle();
        icon.gameObject().template AddComponent<eui::Button>().onClick.Subscribe(
            Bind(button.template HandleAs<Button>(), &Button::OnClick));
        return icon.gameObject();
    });
}

// A scrolling row of asset buttons above the panel's own buttons; returns the row the buttons go in.
GameObject& AssetRow(const std::string& name, engine::Transform& panel) {
    auto& scroll =
        ImageObject(name + "Scroll", panel, {0, 340}, {1080, kAssetSide + 2 * kGap}, kDim, kBottom);
    scroll.gameObject().AddComponent<eui::RectMask2D>();
    auto& content = Row(name + "Content", scroll.transform(), {0, (kAssetSide + 2 * kGap) / 2}, kAssetSide);
    content.GetComponent<eui::RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    auto& scrollRect = scroll.gameObject().AddComponent<eui::ScrollRect>();
    scrollRect.content = content.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    scrollRect.vertical = false;
    return content;
}

MainTaskPanel& AddMainPanel(engine::Transform& window) {
    auto& object = StretchedObject("MainTaskPanel", window);
    auto& panel = object.AddComponent<MainTaskPanel>();
    const auto main = panel.HandleAs<MainTaskPanel>();
    ButtonObject("BackButton", object.transform(), {110, -110}, {140, 140}, "Back",
                 Bind(main, &MainTaskPanel::CloseButtonClick), kTopLeft);

    // The buttons fold away to the left edge and back.
    auto& row = Row("MainButtons", object.transform(), {0, 140}, kButtonHeight);
    const struct {
        const char* name;
        const char* caption;
        void (MainTaskPanel::*action)();
    } buttons[] = {
        {"ColorOptionButton", "Color", &MainTaskPanel::ColorOptionButtonClick},
        {"StickerOptionButton", "Sticker", &MainTaskPanel::StickerOptionButtonClick},
        {"SkinSceneButton", "Skins", &MainTaskPanel::SkinSceneButtonClick},
        {"ResetButton", "Reset", &MainTaskPanel::ResetButtonClick},
        {"SaveButton", "Save", &MainTaskPanel::SaveBtnClick},
    };
    for (const auto& b : buttons)
        ButtonObject(b.name, row.transform(), {}, {170, kButtonHeight}, b.caption, Bind(main, b.action));
    auto& anim = row.AddComponent<TaskPanelAnim>();
    anim.bottom = scenewidgets::UiObject("FoldPoint", &object.transform()).handle();
    anim.bottom->GetComponent<eui::RectTransform>()->Place({0, 140}, {0, 0}, kBottomLeft);
    auto& fold = ButtonObject("FoldButton", object.transform(), {-80, 140}, {100, kButtonHeight}, "",
                              Bind(anim.HandleAs<TaskPanelAnim>(), &TaskPanelAnim::ChangeState), {1, 0});
    anim.upArrow = Label("UpArrow", fold.transform(), {}, {100, kButtonHeight}, ">").gameObject().handle();
    anim.downArrow =
        Label("DownArrow", fold.transform(), {}, {100, kButtonHeight}, "<").gameObject().handle();
    return panel;
}

// A list panel named `kind` + "TaskPanel": its row of asset buttons, built from the `kind` + "Button"
// template, and its reset and back buttons.
template <class Panel, class Button>
Panel& AddAssetPanel(engine::Transform& window, const std::string& kind) {
    auto& object = StretchedObject(kind + "TaskPanel", window);
    auto& content = AssetRow(kind, object.transform());
    auto& panel = object.AddComponent<Panel>();
    panel.pref = AssetButtonTemplate<Button>(kind + "Button");
    panel.content = content.handle();
    const auto handle = panel.template HandleAs<Panel>();
    ButtonObject(kind + "BackButton", object.transform(), {110, -110}, {140, 140}, "Back",
                 Bind(handle, &Panel::CloseBtnClick), kTopLeft);
    ButtonObject(kind + "ResetButton", object.transform(), {-130, 140}, {200, kButtonHeight}, "Undo",
                 Bind(handle, &Panel::ResetButtonClick), {1, 0});
    return panel;
}

ColorTaskPanel& AddColorPanel(engine::Transform& window) {
    auto& panel = AddAssetPanel<ColorTaskPanel, ColorButton>(window, "Color");
    auto& object = panel.gameObject();
    auto& states = Row("ColorStates", object.transform(), {0, 140}, kButtonHeight);
    const struct {
        const char* name;
        const char* caption;
        ColorTaskStates state;
    } stateButtons[] = {
        {"SmallSizeButton", "Small", ColorTaskStates::SmallSize},
        {"BigSizeButton", "Big", ColorTaskStates::BigSize},
        {"ReplaceColorButton", "Replace", ColorTaskStates::ReplaceColor},
    };
    for (const auto& s : stateButtons) {
        auto& button = ButtonObject(s.name, states.transform(), {}, {200, kButtonHeight}, s.caption, nullptr);
        auto& stateButton = button.gameObject().AddComponent<ColorTaskStatesButton>();
        stateButton.colorTaskStates = s.state;
        auto& selected =
            Mark("Selected", button.transform(), {}, {200, 12}, {0.2f, 0.8f, 0.3f, 1}, {0.5f, 0});
        selected.SetActive(false);
        stateButton.selected = selected.handle();
        button.onClick.Subscribe(
            Bind(stateButton.HandleAs<ColorTaskStatesButton>(), &ColorTaskStatesButton::OnClick));
    }
    return panel;
}

// A notice: a small group that lets taps through, hidden until played.
engine::Handle<eui::CanvasGroup> Notice(const std::string& name, engine::Transform& parent,
                                        const std::string& text, engine::Color color) {
    auto& background = Mark(name, parent, {}, {420, 110}, color);
    Label("Label", background.transform(), {}, {420, 110}, text);
    auto& group = background.AddComponent<eui::CanvasGroup>();
    group.blocksRaycasts = false;
    background.SetActive(false);
    return group.HandleAs<eui::CanvasGroup>();
}

// A popup over a dimmed screen (which catches the taps meant for what lies under it), hidden.
template <class Popup>
Popup& AddPopup(const std::string& name, engine::Transform& canvas, const std::string& text,
                const std::string& quitCaption, const std::string& saveCaption) {
    auto& dim = ImageObject(name, canvas, {}, {}, kDim);
    dim.gameObject().GetComponent<eui::RectTransform>()->Stretch();
    dim.gameObject().AddComponent<eui::CanvasGroup>();
    auto& popup = dim.gameObject().AddComponent<Popup>();
    const auto handle = popup.template HandleAs<Popup>();
    auto& box = ImageObject("Box", dim.transform(), {}, {800, 520}, {0.95f, 0.95f, 0.95f, 1});
    Label("Message", box.transform(), {0, 120}, {720, 160}, text).SetColor(content::kDarkCaption);
    ButtonObject(name + "QuitButton", box.transform(), {-190, -140}, {320, 140}, quitCaption,
                 Bind(handle, &Popup::QuitBtnClick));
    ButtonObject(name + "SaveButton", box.transform(), {190, -140}, {320, 140}, saveCaption,
                 Bind(handle, &Popup::SaveBtnClick));
    dim.gameObject().SetActive(false);
    return popup;
}

void AddTutorial(engine::Transform& canvas) {
    auto& object = StretchedObject("Tutorial", canvas);
    auto& tutorial = object.AddComponent<TutorialHandler_CSS>();
    // The overlay and its hints never catch a press: the controls under them stay usable.
    auto& overlay = Mark("BlackPan", object.transform(), {}, {}, {0, 0, 0, 0.4f});
    overlay.GetComponent<eui::RectTransform>()->Stretch();
    tutorial.blackPan = overlay.handle();
    tutorial.tut_Rotate =
        Label("TutRotate", overlay.transform(), {0, 200}, {900, 120}, "Drag to turn the gun")
            .gameObject()
            .handle();
    tutorial.tut_Zoom =
        Label("TutZoom", overlay.transform(), {0, 200}, {900, 120}, "Pinch to zoom in").gameObject().handle();
    tutorial.tut_Zoom->SetActive(false);
}

}  // namespace

void AddNotices(engine::Transform& canvas) {
    auto& object = scenewidgets::UiObject("NotifyEffect", &canvas);
    object.GetComponent<eui::RectTransform>()->Place({0, 520}, {0, 0});
    auto& notices = object.AddComponent<NotifyEffectController>();
    auto& begin = scenewidgets::UiObject("NotifyBegin", &canvas);
    begin.GetComponent<eui::RectTransform>()->Place({0, 300}, {0, 0});
    notices.beginPos = begin.handle();
    notices.successful = Notice("SavedNotice", object.transform(), "Saved!", {0.2f, 0.6f, 0.3f, 0.9f});
    notices.failed = Notice("NotSavedNotice", object.transform(), "Not saved!", {0.8f, 0.45f, 0.1f, 0.9f});
    notices.deleted = Notice("DeletedNotice", object.transform(), "Deleted!", {0.7f, 0.2f, 0.2f, 0.9f});
}

void AddCustomSkinPanels(engine::Transform& canvas) {
    auto& window = StretchedObject("MainWindow", canvas);
    auto& mainWindow = window.AddComponent<CustomSkinMainWindow>();
    MainTaskPanel& main = AddMainPanel(window.transform());
    ColorTaskPanel& color = AddColorPanel(window.transform());
    StickerTaskPanel& sticker = AddAssetPanel<StickerTaskPanel, StickerButton>(window.transform(), "Sticker");
    main.colorTaskPanel = color.HandleAs<ColorTaskPanel>();
    main.stickerTaskPanel = sticker.HandleAs<StickerTaskPanel>();
    color.mainTaskPanel = sticker.mainTaskPanel = main.HandleAs<MainTaskPanel>();
    mainWindow.mainTaskPanel = main.HandleAs<MainTaskPanel>();
    mainWindow.colorTaskPanel = color.HandleAs<ColorTaskPanel>();
    mainWindow.stickerTaskPanel = sticker.HandleAs<StickerTaskPanel>();

    // Over the panels, each on a canvas of its own: the tutorial, the notices, then the warnings.
    AddTutorial(scenewidgets::Canvas("TutorialCanvas", 1).transform());
    AddNotices(scenewidgets::Canvas("NotifyCanvas", 2).transform());
    auto& popups = scenewidgets::Canvas("CustomSkinUICanvas", 3);
    auto& controller = popups.AddComponent<CustomSkinUIController>();
    controller.saveWarningUIHandler =
        AddPopup<SaveWarningUIHandler>("SaveWarning", popups.transform(),
                                       "Your paint is not saved. Save it before you go?", "Quit", "Save")
            .HandleAs<SaveWarningUIHandler>();
    controller.saveWarningWhenBuySkinUIHandler =
        AddPopup<SaveWarningWhenBuySkinUIHandler>("BuySkinWarning", popups.transform(),
                                                  "Save your paint as a skin first?", "Not now", "Save")
            .HandleAs<SaveWarningWhenBuySkinUIHandler>();
}
