#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/image/Texture2D.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"

class Shop;
class TabController;

// The label-baking prototype's compositor: it renders a chosen main skin into a working skin and bakes
// the chosen label into it at the clicked texel, with one step of undo.
class CompileTexture : public engine::Component {
  public:
    struct Label {
        engine::TexturePtr labelTexture;
        float posX = 0;
        float posY = 1024;
        float scale = 1;
    };
    // The side of the kernels' targets.
    static constexpr int kTargetSide = 2048;

    std::vector<engine::TexturePtr> mainSkins;
    int mainTexOffsetX = 0;
    int mainTexOffsetY = 0;
    std::vector<Label> labels;
    engine::TexturePtr newSkin;
    engine::TexturePtr newSkinTurnBack;
    engine::Handle<engine::MeshRenderer> objRenderer;
    engine::Handle<engine::ParticleSystem> fire;
    engine::Handle<engine::ui::Slider> scaleSlider;
    engine::Handle<engine::ui::Slider> mainTexOffsetXSlider;
    engine::Handle<engine::ui::Slider> mainTexOffsetYSlider;
    engine::Handle<Shop> shop;
    engine::Handle<TabController> tabController;
    bool labelSpawn = false;
    engine::RaycastHit hit;
    // The kernels of the project's colour space, found in the first frame (-1 until then).
    int kernelHandleMain = -1;
    int kernelHandle = -1;
    std::vector<Label> labelsSaved;

    // Bound to the paint-label button: the next click bakes the label (a second press cancels).
    void PaintLabel();
    // Shows the working skin on the background and the entered gun, and plays the effect.
    void TextureCreate();
    // Bakes the current label into the working skin at the last hit, keeping the skin before it.
    void CompileTextureShader();
    // Renders the current main skin into the working skin.
    void MainSkinMake();
    // Undoes the last bake.
    void TurnBack();
    // Bound to the sliders.
    void LabelScaleSlider();
    void MainTexOffsetXSlider();
    void MainTexOffsetYSlider();

    Label* CurrentLabel();
    const engine::Texture2D* CurrentMainSkin() const;

  protected:
    void Start() override;
    void Update() override;
};
