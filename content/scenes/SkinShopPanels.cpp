/*
 * Builds the skin-shop panel in three variants that share one template and differ in the shop
 * component, direction, position and anchor. AddSkinShop works out the panel's size from the
 * button count, then AddButton makes each button and its handle goes into the shop's list. The
 * number of buttons is fixed here, whatever gun is on show, so the shop component has to fit them
 * to the skins.
 */
#include "content/scenes/SkinShopPanels.h"

#include <string>

#include "content/scenes/Builders.h"
#include "foundation/ButtonClick.h"
#include "platform/ui/RectTransform.h"
#include "workshop/CustomSceneSkinShop.h"
#include "workshop/HomeSkinShop.h"
#include "workshop/SimulatorSkinShop.h"

namespace eui = engine::ui;

namespace {

// More than any gun of the catalogue has default skins.
constexpr int kButtons = 4;
constexpr float kButtonSide = 180;
constexpr float kGap = 30;

enum class Layout { Row, Column };

// One button: the skin's icon, a tick in its corner while it is current, an ad badge while it is locked.
SkinShopButton& AddButton(engine::Transform& panel, int index, engine::Vec2 position) {
    // The index becomes part of the name, so index 0 gives "SkinShopButton0".
    auto& icon = build::Image("SkinShopButton" + std::to_string(index), &panel, position,
                              {kButtonSide, kButtonSide}, engine::Color::White());
    auto& shopButton = icon.gameObject().AddComponent<SkinShopButton>();
    // The button's own face is the skin's picture, so no separate icon object is needed.
    shopButton.skinIcon = icon.HandleAs<eui::Image>();
    shopButton.tick =
        build::Mark("Tick", &icon.transform(), {-30, -30}, {50, 50}, {0.2f, 0.8f, 0.3f, 1}, {1, 1})
            .gameObject()
            .handle();
    // In the bottom left corner, opposite the tick, so the two badges do not overlap when both are
    // shown.
    shopButton.adsIcon =
        build::Mark("AdsIcon", &icon.transform(), {30, 30}, {60, 40}, {1, 0.8f, 0.1f, 1}, {0, 0})
            .gameObject()
            .handle();
    // The shop button plays the click sound itself.
    ButtonClick::Bind(icon.gameObject().AddComponent<eui::Button>(), shopButton, &SkinShopButton::OnClick,
                      ButtonClick::ClickSound::ByAction);
    return shopButton;
}

template <class Shop>
void AddSkinShop(engine::Transform& canvas, Layout layout, engine::Vec2 position, engine::Vec2 anchor) {
    // Four buttons and the three gaps between them: 4 * 180 + 3 * 30 = 810.
    const float length = kButtons * kButtonSide + (kButtons - 1) * kGap;
    const engine::Vec2 size =
        layout == Layout::Row ? engine::Vec2{length, kButtonSide} : engine::Vec2{kButtonSide, length};
    auto& panel = build::Placed("SkinShop", &canvas, position, size, anchor);
    auto& shop = panel.AddComponent<Shop>();
    // The centre of the first button, measured from the panel's middle: -405 + 90 = -315. The
    // others follow every 210, at -105, 105 and 315, and the last one ends exactly at the panel's
    // edge, 405.
    const float first = -length / 2 + kButtonSide / 2;
    for (int i = 0; i < kButtons; ++i) {
        const float along = first + static_cast<float>(i) * (kButtonSide + kGap);
        // With y pointing up, the sign is turned for a column, so button 0 is at the top (y = 315)
        // and the order reads downwards.
        const engine::Vec2 at = layout == Layout::Row ? engine::Vec2{along, 0} : engine::Vec2{0, -along};
        // Added in index order, so a place in the list matches the number in the button's name.
        shop.skinShopButtons.push_back(
            AddButton(panel.transform(), i, at).template HandleAs<SkinShopButton>());
    }
}

}  // namespace

void AddHomeSkinShop(engine::Transform& canvas) {
    AddSkinShop<HomeSkinShop>(canvas, Layout::Row, {0, 420}, {0.5f, 0});
}

void AddSimulatorSkinShop(engine::Transform& canvas) {
    // The centre is 130 from the right edge and half a button is 90, which leaves a margin of 40.
    AddSkinShop<SimulatorSkinShop>(canvas, Layout::Column, {-130, 0}, {1, 0.5f});
}

void AddCustomSceneSkinShop(engine::Transform& canvas) {
    AddSkinShop<CustomSceneSkinShop>(canvas, Layout::Column, {-130, 0}, {1, 0.5f});
}
