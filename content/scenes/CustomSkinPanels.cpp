/*
 * Builds the painting screen's object tree and wires it up: clicks are bound to methods of the
 * panel, button and popup components, and the components reach each other through handles. The
 * main, colour and sticker panels are all created under one window before they are linked, because
 * the links run both ways. The colour and sticker panels share one template function and differ in
 * their panel and button types, with the colour panel adding a row of tool states. The tutorial,
 * notices and save warnings go on separate root canvases whose sorting orders stack them over the
 * panels.
 */
#include "content/scenes/CustomSkinPanels.h"

#include <string>

#include "content/scenes/Builders.h"
#include "content/scenes/Notices.h"
#include "foundation/ButtonClick.h"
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
#include "workshop/SaveWarningUIHandler.h"
#include "workshop/SaveWarningWhenBuySkinUIHandler.h"
#include "workshop/StickerButton.h"
#include "workshop/StickerTaskPanel.h"
#include "workshop/TaskPanelAnim.h"
#include "workshop/TutorialHandler_CSS.h"

using ButtonClick::ClickSound;
using engine::GameObject;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

constexpr float kButtonHeight = 150;
// The side of an asset button's icon; the scrolling strip adds a gap above and below it, which
// makes it 140 + 2 * 20 = 180 high.
constexpr float kAssetSide = 140;
constexpr float kGap = 20;
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTopLeft{0, 1};
constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kFace{1, 1, 1, 0.9f};

// A row laid out by a layout group, its left end at `position` from the parent's lower-left corner.
GameObject& Row(const std::string& name, engine::Transform& parent, Vec2 position, float height) {
    // The width starts at 0 and the pivot sits on the left edge, so any width the row takes on
    // grows to the right and its left end stays at `position`.
    auto& row = build::Placed(name, &parent, position, {0, height}, kBottomLeft);
    row.GetComponent<eui::RectTransform>()->SetPivot({0, 0.5f});
    auto& layout = row.AddComponent<eui::LayoutGroup>();
    // The end padding equals the spacing. The five main buttons, each 170 wide, need 20 + 5 * 170
    // + 4 * 20 + 20 = 970 units.
    layout.padding = {.left = kGap, .right = kGap};
    layout.spacing = kGap;
    return row;
}

// The template of one asset button: the icon, its selection frame (off) and its ad badge.
template <class AssetButton>
engine::Template AssetButtonTemplate(const std::string& name) {
    // The name is captured by value: the template is kept in a panel's `pref` and may run long
    // after the string passed in here, a temporary in AddAssetPanel, is gone.
    return engine::Template([name](engine::Transform* parent) -> GameObject& {
        auto& icon = build::Image(name, parent, {}, {kAssetSide, kAssetSide}, engine::Color::White());
        auto& button = icon.gameObject().AddComponent<AssetButton>();
        button.icon = icon.template HandleAs<eui::Image>();
        // A bar 140 + 16 = 156 wide, a little wider than the icon, on its bottom edge. As a Mark
        // it leaves the press to the icon, and so does the ad badge below.
        auto& frame =
            build::Mark("Activate", &icon.transform(), {}, {kAssetSide + 16, 12}, {1, 1, 1, 1}, {0.5f, 0})
                .gameObject();
        frame.SetActive(false);
        button.activate = frame.handle();
        button.ads = build::Mark("Ads", &icon.transform(), {24, -20}, {48, 34}, {1, 0.8f, 0.1f, 1}, {0, 1})
                         .gameObject()
                         .handle();
        // The click target is the AssetButton on this same object, so each button made from the
        // template answers for itself and shares no state with its neighbours.
        ButtonClick::Bind(icon.gameObject().template AddComponent<eui::Button>(), button,
                          &AssetButton::OnClick, ClickSound::ByAction);
        return icon.gameObject();
    });
}

// A scrolling row of asset buttons above the panel's own buttons; returns the row the buttons go in.
GameObject& AssetRow(const std::string& name, engine::Transform& panel) {
    auto& scroll =
        build::Image(name + "Scroll", &panel, {0, 340}, {1080, kAssetSide + 2 * kGap}, kDim, kBottom);
    // Cuts off the asset buttons that reach past the strip's edges; without it a long row would be
    // drawn across the rest of the screen.
    scroll.gameObject().AddComponent<eui::RectMask2D>();
    auto& content = Row(name + "Content", scroll.transform(), {0, (kAssetSide + 2 * kGap) / 2}, kAssetSide);
    content.GetComponent<eui::RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    auto& scrollRect = scroll.gameObject().AddComponent<eui::ScrollRect>();
    scrollRect.content = content.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    // The buttons form a single row, so dragging up or down has nothing to show and is turned off.
    scrollRect.vertical = false;
    return content;
}

// Builds the panel the other two are opened from. Its colorTaskPanel and stickerTaskPanel handles
// are still unset on return; AddCustomSkinPanels fills them in once those panels exist.
MainTaskPanel& AddMainPanel(engine::Transform& window) {
    auto& object = build::Stretched("MainTaskPanel", &window);
    auto& panel = object.AddComponent<MainTaskPanel>();
    build::Button("BackButton", &object.transform(), {110, -110}, {140, 140}, kFace, "Back", panel,
                  &MainTaskPanel::CloseButtonClick, ClickSound::ByAction, kTopLeft);

    // The buttons fold away to the left edge and back.
    auto& row = Row("MainButtons", object.transform(), {0, 140}, kButtonHeight);
    // Each entry gives an object name, a caption and the MainTaskPanel method to run, so a new
    // button takes one more entry. The entries are created in this order as children of the row,
    // which arranges them; that is why the loop passes no position.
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
        build::Button(b.name, &row.transform(), {}, {170, kButtonHeight}, kFace, b.caption, panel, b.action,
                      ClickSound::ByAction);
    auto& anim = row.AddComponent<TaskPanelAnim>();
    // An empty marker at the same spot as the row's left end, {0, 140} from the lower-left corner.
    // It hangs on the panel and not on the row, so it keeps its place when the row moves.
    anim.bottom = build::Placed("FoldPoint", &object.transform(), {0, 140}, {0, 0}, kBottomLeft).handle();
    // The fold button also hangs on the panel, so it does not travel with the row it folds. Its
    // empty caption means no "Label" child is made, which leaves the face to the two arrows.
    auto& fold =
        build::Button("FoldButton", &object.transform(), {-80, 140}, {100, kButtonHeight}, kFace, "", {1, 0});
    ButtonClick::Bind(fold, anim, &TaskPanelAnim::ChangeState, ClickSound::ByAction);
    // Both arrows lie on the same spot of the fold button and, being labels, let the press through
    // to it.
    anim.upArrow =
        build::Label("UpArrow", &fold.transform(), {}, {100, kButtonHeight}, ">").gameObject().handle();
    anim.downArrow =
        build::Label("DownArrow", &fold.transform(), {}, {100, kButtonHeight}, "<").gameObject().handle();
    return panel;
}

// A list panel named `kind` + "TaskPanel": its row of asset buttons, built from the `kind` + "Button"
// template, and its reset and back buttons.
template <class Panel, class AssetButton>
Panel& AddAssetPanel(engine::Transform& window, const std::string& kind) {
    // Any Panel used here must have `pref`, `content`, CloseBtnClick and ResetButtonClick, and any
    // AssetButton must have `icon`, `activate`, `ads` and OnClick; a type lacking one fails to
    // compile. With `kind` "Color" the objects are named ColorTaskPanel, ColorScroll,
    // ColorContent, ColorBackButton and ColorResetButton.
    auto& object = build::Stretched(kind + "TaskPanel", &window);
    auto& content = AssetRow(kind, object.transform());
    auto& panel = object.AddComponent<Panel>();
    // No asset button is created here: the panel receives the template to make them from and the
    // still empty row to put them in.
    panel.pref = AssetButtonTemplate<AssetButton>(kind + "Button");
    panel.content = content.handle();
    build::Button(kind + "BackButton", &object.transform(), {110, -110}, {140, 140}, kFace, "Back", panel,
                  &Panel::CloseBtnClick, ClickSound::ByAction, kTopLeft);
    build::Button(kind + "ResetButton", &object.transform(), {-130, 140}, {200, kButtonHeight}, kFace, "Undo",
                  panel, &Panel::ResetButtonClick, ClickSound::ByAction, {1, 0});
    return panel;
}

// The colour panel is the common list panel plus a row of three tool buttons along the bottom,
// each carrying the ColorTaskStates value it stands for.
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
        // The Button overload without a target is used because the target is a component on the
        // button's own object, which can only be added after the button exists. The click is bound
        // at the end of the loop body.
        auto& button = build::Button(s.name, &states.transform(), {}, {200, kButtonHeight}, kFace, s.caption);
        auto& stateButton = button.gameObject().AddComponent<ColorTaskStatesButton>();
        stateButton.colorTaskStates = s.state;
        auto& selected =
            build::Mark("Selected", &button.transform(), {}, {200, 12}, {0.2f, 0.8f, 0.3f, 1}, {0.5f, 0})
                .gameObject();
        // Each state button starts unmarked, so no tool looks chosen until something switches a
        // mark on through the `selected` handle.
        selected.SetActive(false);
        stateButton.selected = selected.handle();
        ButtonClick::Bind(button, stateButton, &ColorTaskStatesButton::OnClick, ClickSound::ByAction);
    }
    return panel;
}

// A popup over a dimmed screen (which catches the taps meant for what lies under it), hidden.
template <class Popup>
Popup& AddPopup(const std::string& name, engine::Transform& canvas, const std::string& text,
                const std::string& quitCaption, const std::string& saveCaption) {
    // The popup component, the canvas group and the box all belong to the dim backdrop, so
    // switching this one object on or off shows or hides the whole popup. Popup must offer
    // QuitBtnClick and SaveBtnClick.
    auto& dim = build::Backdrop(name, &canvas, kDim).gameObject();
    dim.AddComponent<eui::CanvasGroup>();
    auto& popup = dim.AddComponent<Popup>();
    auto& box = build::Image("Box", &dim.transform(), {}, {800, 520}, {0.95f, 0.95f, 0.95f, 1});
    build::Label("Message", &box.transform(), {0, 120}, {720, 160}, text).SetColor(build::kDarkInk);
    // The popup's name is part of the button names, so the two warnings under one canvas have
    // distinct ones, such as SaveWarningQuitButton. The centres are 380 apart and each button is
    // 320 wide, which leaves a gap of 60 between them.
    build::Button(name + "QuitButton", &box.transform(), {-190, -140}, {320, 140}, kFace, quitCaption, popup,
                  &Popup::QuitBtnClick, ClickSound::ByAction);
    build::Button(name + "SaveButton", &box.transform(), {190, -140}, {320, 140}, kFace, saveCaption, popup,
                  &Popup::SaveBtnClick, ClickSound::ByAction);
    dim.SetActive(false);
    return popup;
}

void AddTutorial(engine::Transform& canvas) {
    auto& object = build::Stretched("Tutorial", &canvas);
    auto& tutorial = object.AddComponent<TutorialHandler_CSS>();
    // The overlay and its hints never catch a press: the controls under them stay usable.
    auto& overlayImage = build::Backdrop("BlackPan", &object.transform(), {0, 0, 0, 0.4f});
    overlayImage.raycastTarget = false;
    auto& overlay = overlayImage.gameObject();
    // Both hints are children of this overlay, so hiding it hides them as well.
    tutorial.blackPan = overlay.handle();
    tutorial.tut_Rotate =
        build::Label("TutRotate", &overlay.transform(), {0, 200}, {900, 120}, "Drag to turn the gun")
            .gameObject()
            .handle();
    tutorial.tut_Zoom =
        build::Label("TutZoom", &overlay.transform(), {0, 200}, {900, 120}, "Pinch to zoom in")
            .gameObject()
            .handle();
    // The two hints share one position and would print over each other, so only the turning hint
    // is on at the start.
    tutorial.tut_Zoom->SetActive(false);
}

}  // namespace

// The given canvas holds only the window with the three panels. The overlays are root objects, so
// hiding or moving `canvas` does not affect them.
void AddCustomSkinPanels(engine::Transform& canvas) {
    auto& window = build::Stretched("MainWindow", &canvas);
    auto& mainWindow = window.AddComponent<CustomSkinMainWindow>();
    MainTaskPanel& main = AddMainPanel(window.transform());
    ColorTaskPanel& color = AddColorPanel(window.transform());
    StickerTaskPanel& sticker = AddAssetPanel<StickerTaskPanel, StickerButton>(window.transform(), "Sticker");
    // The links wait until all three panels exist, since the main panel points to the two lists
    // and both lists point back to it.
    main.colorTaskPanel = color.HandleAs<ColorTaskPanel>();
    main.stickerTaskPanel = sticker.HandleAs<StickerTaskPanel>();
    color.mainTaskPanel = sticker.mainTaskPanel = main.HandleAs<MainTaskPanel>();
    mainWindow.mainTaskPanel = main.HandleAs<MainTaskPanel>();
    mainWindow.colorTaskPanel = color.HandleAs<ColorTaskPanel>();
    mainWindow.stickerTaskPanel = sticker.HandleAs<StickerTaskPanel>();

    // Over the panels, each on a canvas of its own: the tutorial, the notices, then the warnings.
    AddTutorial(build::Canvas("TutorialCanvas", nullptr, 1).transform());
    AddNotices(build::Canvas("NotifyCanvas", nullptr, 2).transform());
    auto& popups = build::Canvas("CustomSkinUICanvas", nullptr, 3).gameObject();
    // The controller sits on the popups' canvas, which stays active while the popups themselves
    // are hidden, and it keeps a handle to each so that they can be reached in that state.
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
