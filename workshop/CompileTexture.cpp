#include "workshop/CompileTexture.h"

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LabelKernels.h"
#include "platform/render/Material.h"
#include "workshop/TabController.h"

void CompileTexture::Start() {
    const int width = mainSkins.empty() || !mainSkins[0] ? kTargetSide : mainSkins[0]->Width();
    const int height = mainSkins.empty() || !mainSkins[0] ? kTargetSide : mainSkins[0]->Height();
    // Both start transparent black.
    newSkin = std::make_shared<engine::Texture2D>(width, height);
    newSkinTurnBack = std::make_shared<engine::Texture2D>(width, height);
    // The CPU kernels work on the stored bytes as they are.
    engine::Log::Info("Gamma");
}

void CompileTexture::Update() {
    if (!labelSpawn || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    TextureCreate();
    CompileTextureShader();
    PaintLabel();
}

CompileTexture::Label* CompileTexture::CurrentLabel() {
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

void CompileTexture::LabelScaleSlider(float value) {
    scaleSliderValue = value;
    if (Label* label = CurrentLabel()) label->scale = value;
}

void CompileTexture::TextureCreate() {
    if (Label* label = CurrentLabel()) label->scale = scaleSliderValue;
    if (engine::MeshRenderer* shown = background.get(); shown && shown->gameObject().activeInHierarchy())
        if (const auto material = shown->sharedMaterial()) material->SetMainTexture(newSkin);
    if (engine::MeshRenderer* gun = objRenderer.get())
        for (const auto& material : gun->sharedMaterials())
            if (material) material->SetTexture("_Skin", newSkin);
    if (engine::ParticleSystem* effect = fire.get()) effect->Play();
}

void CompileTexture::CompileTextureShader() {
    const Label* label = CurrentLabel();
    if (!newSkin || !label || !label->labelTexture) return;
    *newSkinTurnBack = *newSkin;
    engine::Texture2D target(kTargetSide, kTargetSide);
    engine::LabelKernels::Label(target, *newSkin, *label->labelTexture, hit.textureCoord, label->scale);
    newSkin->ReadPixels(target, {0, 0, kTargetSide, kTargetSide}, 0, 0);
}

void CompileTexture::MainSkinMake() {
    if (Label* label = CurrentLabel()) label->scale = 0;
    const engine::Texture2D* skin = CurrentMainSkin();
    if (!newSkin || !skin) return;
    engine::Texture2D target(kTargetSide, kTargetSide);
    engine::LabelKernels::MainSkin(target, *skin, mainTexOffsetX, mainTexOffsetY);
    newSkin->ReadPixels(target, {0, 0, kTargetSide, kTargetSide}, 0, 0);
}

void CompileTexture::TurnBack() {
    if (newSkin && newSkinTurnBack) *newSkin = *newSkinTurnBack;
}
