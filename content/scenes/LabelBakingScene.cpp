/*
 * Puts together the desktop scene for baking labels onto gun skins entirely from code, down to the
 * striped pictures that serve as skins and labels. The camera, compositor and shop come first,
 * then the tab, and last the buttons, drop-down and sliders, because these bind to objects that
 * must already exist. Input reaches the compositor, tab and shop through bound member functions,
 * and those objects reach their controls and effects through handles stored in their public
 * fields.
 */
#include "content/scenes/LabelBakingScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/guns/GunCatalogue.h"
#include "content/scenes/Builders.h"
#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "workshop/CompileTexture.h"
#include "workshop/LabelSpawner.h"
#include "workshop/Shop.h"
#include "workshop/TabController.h"

using ButtonClick::ClickSound;
using engine::GameObject;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

// The main skins and the upper limit of both offset sliders use the compositor's own target side,
// so they follow it if it changes.
constexpr int kSide = CompileTexture::kTargetSide;
constexpr int kLabelSide = 128;
// The longest side of a gun on show, in world units: the camera stands 1.6 beside it.
constexpr float kGunLength = 0.9f;
// Anchors are fractions of the parent's rectangle, so positions under kBottom count up from the
// bottom edge (y 100) and those under kTop count down from the top (y -100).
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kButtonSize{300, 120};

// Builds a slider from an image bar with a caption and a handle mark. `method` takes no argument:
// the new value is not passed on, so the target has to read it from the slider, which is why the
// caller stores the returned slider's handle in the target.
template <class T>
eui::Slider& Slider(const std::string& name, engine::Transform& parent, float y, const std::string& caption,
                    float min, float max, float value, bool whole, T& target, void (T::*method)()) {
    auto& object = build::Image(name, &parent, {0, y}, {800, 70}, {0.8f, 0.8f, 0.85f, 1}, kTop).gameObject();
    build::Caption(name + "Label", &object.transform(), caption);
    auto& slider = object.AddComponent<eui::Slider>();
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetWholeNumbers(whole);
    auto& handle = build::Mark(name + "Handle", &object.transform(), {0, 0}, {30, 90}, {0.3f, 0.3f, 0.35f, 1},
                               {0, 0.5f});
    slider.handleRect =
        handle.gameObject().GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    // Set after the limits, so that the start value is held against the right range, and without
    // notifying, so that building the scene does not count as a change by the user.
    slider.SetValueWithoutNotify(value);
    // The listener keeps a handle and looks the target up at each change; once the target is gone,
    // the change is ignored instead of calling through a dangling pointer.
    slider.onValueChanged.Subscribe([self = target.template HandleAs<T>(), method](float) {
        if (T* live = self.get()) (live->*method)();
    });
    return slider;
}

// A picture of `side` texels named `name`: stripes of two colours `period` texels wide (one colour when
// both are the same).
engine::TexturePtr Picture(const std::string& name, int side, engine::Color32 a, engine::Color32 b,
                           int period) {
    // The texture starts filled with `a`, and the odd bands are then overpainted with `b`, one row
    // at a time. With a period of 64, rows 0 to 63 keep `a`, rows 64 to 127 become `b`, and so on.
    // The period divides the row number, so it must not be 0, even for a picture of one colour.
    auto texture = std::make_shared<engine::Texture2D>(side, side, a);
    for (int y = 0; y < side; ++y)
        if ((y / period) % 2 == 1) texture->Fill({0, y, side, 1}, b);
    texture->SetName(name);
    return texture;
}

// A catalogue gun for the carousel: its model turned so that its length lies along the row (the
// camera looks at its side), scaled to kGunLength and centred on the template's origin.
engine::Template ShowcaseGun(const engine::Template& model, const std::string& name) {
    // The lambda holds its own copies of the model and the name, because it runs later, whenever
    // the template is instantiated, when the arguments of this call are long gone.
    return engine::Template([model, name](engine::Transform* parent) -> GameObject& {
        GameObject& holder = GameObject::Create(name, parent);
        GameObject* gun = model.Instantiate(&holder.transform());
        // A model that yields no object still gives a named, empty holder, so the caller gets a
        // valid reference and the gun keeps its place in the row.
        if (!gun) return holder;
        gun->transform().SetLocalEulerAngles({0, -90, 0});
        engine::Bounds bounds;
        // Measured after the turn and before the scaling: the extents are those of the turned gun,
        // and the scale below is derived from them. Inactive parts count too.
        for (const auto* renderer : gun->GetComponentsInChildren<engine::MeshRenderer>(true))
            bounds.Encapsulate(renderer->bounds());
        if (bounds.Empty()) return holder;
        const engine::Vec3 size = bounds.Size();
        const float longest = std::max({size.x, size.y, size.z});
        // The longest side decides, so proportions stay as they are: a gun 1.8 long gets 0.9 / 1.8
        // = 0.5, one 0.45 long gets 2. A flat zero size keeps scale 1 and avoids a division by
        // zero.
        const float scale = longest > 0 ? kGunLength / longest : 1;
        gun->transform().SetLocalScale(engine::Vec3::One() * scale);
        // The holder stands unturned at its parent's origin (the shop's, or the world's) while it is
        // built, so the bounds are in its own space once its position is taken off.
        gun->transform().SetLocalPosition((holder.transform().position() - bounds.Center()) * scale);
        return holder;
    });
}

// Makes an object with a particle system: a looping one runs in cycles of 2 seconds, a one-shot
// lasts 0.4. The object is returned so that the caller can take a handle to it or to its particle
// system.
GameObject& Effect(const std::string& name, engine::Vec3 position, bool looping) {
    auto& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& particles = object.AddComponent<engine::ParticleSystem>(looping);
    particles.loop = looping;
    particles.duration = looping ? 2.0f : 0.4f;
    return object;
}

}  // namespace

void BuildLabelBakingScene() {
    // The camera looks along +x at the row of models, and at the entered gun from beside it. The pen
    // draws through it.
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    camera.transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    camera.AddComponent<engine::Camera>().fieldOfView = 60;
    camera.AddComponent<LabelSpawner>();

    // Behind the entered gun, facing the camera: it shows the working skin after each bake.
    auto& background = GameObject::Create("Background");
    background.transform().SetPosition({3, 0, 0});
    // The same yaw as the camera's, so the quad stands square to the view; at x 3 it lies beyond
    // the guns.
    background.transform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));
    background.AddComponent<engine::MeshFilter>(engine::MeshPrimitives::Quad(12, 12));
    auto backdrop = std::make_shared<engine::Material>("Background");
    // A plain dark picture to start with; four texels a side are enough for one flat colour.
    backdrop->SetMainTexture(std::make_shared<engine::Texture2D>(4, 4, engine::Color32{24, 26, 32, 255}));
    background.AddComponent<engine::MeshRenderer>(backdrop);

    auto& compilerObject = GameObject::Create("CompileTexture");
    auto& compiler = compilerObject.AddComponent<CompileTexture>();
    // Both skins are made at the full target side, in bands of 64 texels.
    compiler.mainSkins = {Picture("RedStripes", kSide, {200, 60, 40, 255}, {150, 40, 30, 255}, 64),
                          Picture("BlueStripes", kSide, {40, 90, 200, 255}, {30, 60, 150, 255}, 64)};
    // The badge passes the same colour twice, so its period has no visible effect and is 1 merely
    // to be a valid divisor. The bars are 128 / 16 = 8 bands high.
    compiler.labels = {{Picture("YellowBadge", kLabelSide, {250, 220, 30, 255}, {250, 220, 30, 255}, 1)},
                       {Picture("GreenBars", kLabelSide, {30, 200, 90, 255}, {240, 240, 240, 255}, 16)}};
    compiler.fire = Effect("Fire", {-0.3f, 0, 0}, false)
                        .GetComponent<engine::ParticleSystem>()
                        ->HandleAs<engine::ParticleSystem>();

    auto& shopObject = GameObject::Create("Shop");
    auto& shop = shopObject.AddComponent<Shop>();
    // The row follows the catalogue's order, and each holder carries the gun's key name. Nothing
    // is instantiated here: the shop receives templates.
    for (const auto& gun : content::GunCatalogue()) shop.guns.push_back(ShowcaseGun(gun->pref, gun->keyName));
    shop.z = 10;
    // Reads shop.z, so it has to come after the assignment above; otherwise the camera would start
    // at another place along the row.
    camera.transform().SetPosition({Shop::kCameraX, 1, shop.z});
    shop.shopCamera = camera.handle();
    shop.background = background.handle();
    shop.embers = Effect("Embers", {0.5f, -0.5f, 0}, true).handle();

    auto& canvas = build::Canvas("LabelBakingCanvas", nullptr);
    auto& start =
        build::Image("Start", &canvas.transform(), {0, -420}, {900, 100}, {0.1f, 0.1f, 0.12f, 0.8f}, kTop);
    build::Caption("StartLabel", &start.transform(), "A / D: choose a gun, Return: take it");
    shop.start = start.gameObject().handle();

    // Anchored to the middle of the right edge and placed at the open position, so the tab starts
    // open.
    auto& tabObject = build::Image("Tab", &canvas.transform(), {TabController::kOpenX, 0}, {440, 600},
                                   {0.2f, 0.2f, 0.25f, 0.9f}, {1, 0.5f})
                          .gameObject();
    auto& tab = tabObject.AddComponent<TabController>();
    tab.tab = tabObject.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
    // The tab's own object is the parent for the thumbnails, so they move along with it.
    tab.skinsParent = tabObject.handle();
    // Runs once per thumbnail: a plain root object with the white image "Picture" as its child.
    tab.skinPrefab = engine::Template([](engine::Transform* parent) -> GameObject& {
        auto& thumbnail = build::Object("SkinThumbnail", parent);
        build::Image("Picture", &thumbnail.transform(), {0, 0}, {300, 300}, engine::Color::White());
        return thumbnail;
    });

    // The tab's, the compositor's and the shop's methods play the click sound where their steps say.
    build::Button("OpenCloseTabButton", &canvas.transform(), {-360, 100}, kButtonSize, engine::Color::White(),
                  "Tab", tab, &TabController::OpenCloseTab, ClickSound::ByAction, kBottom);
    build::Button("SkinsChengeButton", &canvas.transform(), {0, 100}, kButtonSize, engine::Color::White(),
                  "Skin", tab, &TabController::SkinsChenge, ClickSound::ByAction, kBottom);
    build::Button("MainSkinButton", &canvas.transform(), {360, 100}, kButtonSize, engine::Color::White(),
                  "Make", compiler, &CompileTexture::MainSkinMake, ClickSound::ByAction, kBottom);
    build::Button("PaintLabelButton", &canvas.transform(), {-360, 250}, kButtonSize, engine::Color::White(),
                  "Label", compiler, &CompileTexture::PaintLabel, ClickSound::ByAction, kBottom);
    build::Button("TurnBackButton", &canvas.transform(), {0, 250}, kButtonSize, engine::Color::White(),
                  "Undo", compiler, &CompileTexture::TurnBack, ClickSound::ByAction, kBottom);
    build::Button("ActivateBackgroundButton", &canvas.transform(), {360, 250}, kButtonSize,
                  engine::Color::White(), "Show", shop, &Shop::ActivateBackground, ClickSound::ByAction,
                  kBottom);

    // The label drop-down: its options are the labels, added by the tab in its first frame.
    auto& dropdownObject = build::Image("LabelDropdown", &canvas.transform(), {0, 400}, {500, 120},
                                        engine::Color::White(), kBottom)
                               .gameObject();
    auto& caption = build::Caption("LabelDropdownLabel", &dropdownObject.transform(), "");
    auto& dropdown = dropdownObject.AddComponent<eui::Dropdown>();
    dropdown.captionText = caption.HandleAs<eui::Text>();
    // The chosen index is dropped; the tab has the drop-down's handle, set below, to read it from.
    dropdown.onValueChanged.Subscribe([self = tab.HandleAs<TabController>()](int) {
        if (self) self->ChangeLabelIndex();
    });
    tab.dropdownLabels = dropdown.HandleAs<eui::Dropdown>();

    // The size runs continuously from 0 to 2 and starts at 1. The two offsets below move in whole
    // steps from 0 to the target's side.
    compiler.scaleSlider = Slider("LabelScaleSlider", canvas.transform(), -100, "Label size", 0, 2, 1, false,
                                  compiler, &CompileTexture::LabelScaleSlider)
                               .HandleAs<eui::Slider>();
    compiler.mainTexOffsetXSlider = Slider("MainTexOffsetXSlider", canvas.transform(), -200, "Offset x", 0,
                                           kSide, 0, true, compiler, &CompileTexture::MainTexOffsetXSlider)
                                        .HandleAs<eui::Slider>();
    compiler.mainTexOffsetYSlider = Slider("MainTexOffsetYSlider", canvas.transform(), -300, "Offset y", 0,
                                           kSide, 0, true, compiler, &CompileTexture::MainTexOffsetYSlider)
                                        .HandleAs<eui::Slider>();
}
