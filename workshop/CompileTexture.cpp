/*
 * Bakes a label into a working skin where an armed click hits, and renders a main skin into that
 * same texture on request. Update casts the ray, puts the working skin on the materials, bakes at
 * the hit and disarms. Both kernels write to a temporary target that is read back, so the working
 * texture object stays the same one throughout. Start must run first, since it creates the
 * textures and finds the kernels.
 */
#include "workshop/CompileTexture.h"

#include "platform/engine/FindObjectOfType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/LabelKernels.h"
#include "platform/render/Material.h"
#include "workshop/Shop.h"
#include "workshop/TabController.h"

void CompileTexture::Start() {
    if (Shop* found = engine::FindObjectOfType<Shop>()) shop = found->HandleAs<Shop>();
    if (TabController* found = engine::FindObjectOfType<TabController>())
        tabController = found->HandleAs<TabController>();
    // The working skin takes the size of the first main skin; an empty list or a null first entry
    // gives 2048 by 2048.
    const int width = mainSkins.empty() || !mainSkins[0] ? kTargetSide : mainSkins[0]->Width();
    const int height = mainSkins.empty() || !mainSkins[0] ? kTargetSide : mainSkins[0]->Height();
    // Both start transparent black, so an unbaked working skin shows nothing over a model.
    newSkin = std::make_shared<engine::Texture2D>(width, height);
    newSkinTurnBack = std::make_shared<engine::Texture2D>(width, height);
    const bool linear = engine::ActiveColorSpace() == engine::ColorSpace::Linear;
    kernelHandleMain =
        engine::LabelKernels::FindKernel(linear ? "MainSkinKernelLinear" : "MainSkinKernelGamma");
    kernelHandle = engine::LabelKernels::FindKernel(linear ? "CSMainLinear" : "CSMainGamma");
    engine::Log::Info(linear ? "Linear" : "Gamma");
}

void CompileTexture::Update() {
    if (!labelSpawn || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // A click that misses returns with the label still armed, so the next click can try again. On
    // a hit, the field keeps the result for the bake to read.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    TextureCreate();
    CompileTextureShader();
    PaintLabel();
}

CompileTexture::Label* CompileTexture::CurrentLabel() {
    // Without a tab controller the first label is used. An index outside the list gives null: with
    // three labels, 0 to 2 work and 3 does not.
    const int index = tabController ? tabController->countChengeLabel : 0;
    return index >= 0 && index < static_cast<int>(labels.size()) ? &labels[static_cast<size_t>(index)]
                                                                 : nullptr;
}

const engine::Texture2D* CompileTexture::CurrentMainSkin() const {
    const int index = tabController ? tabController->countChenge : 0;
    return index >= 0 && index < static_cast<int>(mainSkins.size())
               ? mainSkins[static_cast<size_t>(index)].get()
               : nullptr;
}

void CompileTexture::PaintLabel() {
    labelSpawn = !labelSpawn;
}

void CompileTexture::LabelScaleSlider() {
    if (Label* label = CurrentLabel(); label && scaleSlider) label->scale = scaleSlider->value();
}

void CompileTexture::MainTexOffsetXSlider() {
    // The cast drops the fraction, so 12.9 becomes 12. The offset reaches the working skin at the
    // next MainSkinMake.
    if (mainTexOffsetXSlider) mainTexOffsetX = static_cast<int>(mainTexOffsetXSlider->value());
}

void CompileTexture::MainTexOffsetYSlider() {
    if (mainTexOffsetYSlider) mainTexOffsetY = static_cast<int>(mainTexOffsetYSlider->value());
}

void CompileTexture::TextureCreate() {
    if (Label* label = CurrentLabel(); label && scaleSlider) label->scale = scaleSlider->value();
    if (const Shop* carousel = shop.get();
        carousel && carousel->background && carousel->background->activeInHierarchy())
        if (auto* shown = carousel->background->GetComponent<engine::MeshRenderer>())
            if (const auto material = shown->material()) material->SetMainTexture(newSkin);
    // The renderer's own copies of its materials, so the gun's template and its other copies keep
    // their look; a missing material is passed over and the rest still show the skin.
    if (engine::MeshRenderer* gun = objRenderer.get())
        for (size_t i = 0; i < gun->sharedMaterials().size(); ++i)
            if (gun->sharedMaterials()[i])
                gun->material(static_cast<int>(i))->SetTexture(engine::Material::kSkin, newSkin);
    if (engine::ParticleSystem* effect = fire.get()) effect->Play();
}

void CompileTexture::CompileTextureShader() {
    const Label* label = CurrentLabel();
    if (!newSkin || !label || !label->labelTexture) return;
    *newSkinTurnBack = *newSkin;
    engine::Texture2D target(kTargetSide, kTargetSide);
    // The kernel reads the working skin while writing a separate target, so the skin changes only
    // after it reports success.
    if (!engine::LabelKernels::Label(kernelHandle, target, *newSkin, *label->labelTexture, hit.textureCoord,
                                     label->scale))
        return;
    newSkin->ReadPixels(target, {0, 0, kTargetSide, kTargetSide}, 0, 0);
}

void CompileTexture::MainSkinMake() {
    // Runs before the skin check, so the label's scale becomes 0 even when no main skin is
    // rendered.
    if (Label* label = CurrentLabel()) label->scale = 0;
    const engine::Texture2D* skin = CurrentMainSkin();
    if (!newSkin || !skin) return;
    engine::Texture2D target(kTargetSide, kTargetSide);
    if (!engine::LabelKernels::MainSkin(kernelHandleMain, target, *skin, mainTexOffsetX, mainTexOffsetY))
        return;
    newSkin->ReadPixels(target, {0, 0, kTargetSide, kTargetSide}, 0, 0);
}

void CompileTexture::TurnBack() {
    // Assigns the texture, not the pointer, so holders of the working skin keep the same object
    // and the undo copy stays a separate one.
    if (newSkin && newSkinTurnBack) *newSkin = *newSkinTurnBack;
}
