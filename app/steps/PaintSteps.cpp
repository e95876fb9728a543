// Scenario verbs of the painting scene ("CustomSkinScene"), each doing what the scene's panels do:
//
//   paint-color N|NAME [small|big]   chooses colour N (from 1, in button order) or the colour named NAME
//                                    for the sphere brush, with the small or big brush when given
//   paint-sticker N|NAME             chooses a sticker for the decal stamp
//   paint-replace N|NAME             chooses a colour for the colour-replace brush
//   paint-close                      closes a colour or sticker panel: checkpoint, then no tool
//   paint-undo                       undoes to the last checkpoint
//   paint-reset                      clears all paint
//   paint-save                       saves the paint as a new skin of the gun
//   paint-parts                      prints each part of the gun and where it is on the screen
//   paint-status                     prints the gun, the tool, the saved state and the gun's skins
//   expect-painted PART              the part's paint differs from its unpainted texture
//
// Locked colours and stickers cannot be chosen: their buttons would first ask for a rewarded ad. The
// strokes themselves come from the pointer: "down X Y", "drag X Y" and "up" on the gun.

#include "app/steps/PaintSteps.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/engine/GameObject.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/Camera.h"
#include "workshop/CustomSkinManager.h"
#include "workshop/CustomSkinSourceManager.h"

namespace {

CustomSkinManager& OpenPainting(const ScenarioStep& s) {
    auto manager = CustomSkinManager::Instance;
    if (!manager || !manager->gunVisualController)
        throw ExpectationFailed{s.Where() + ": the painting scene is not open with a gun"};
    return *manager;
}

const CustomSkinSourceManager& Sources(const ScenarioStep& s) {
    auto sources = CustomSkinSourceManager::Instance;
    if (!sources) throw ExpectationFailed{s.Where() + ": the painting scene has no colours or stickers"};
    return *sources;
}

// An asset by its place in button order (from 1) or by its name.
template <class Asset>
const Asset& Pick(const ScenarioStep& s, const std::vector<std::shared_ptr<Asset>>& assets,
                  const char* kind) {
    const std::string& which = TextArg(s, 0);
    const bool number = !which.empty() && which.find_first_not_of("0123456789") == std::string::npos;
    for (size_t i = 0; i < assets.size(); ++i) {
        const Asset* asset = assets[i].get();
        if (!asset || (number ? std::to_string(i + 1) != which : asset->name != which)) continue;
        if (!asset->isUnlock)
            throw ExpectationFailed{s.Where() + ": " + kind + " " + asset->name +
                                    " is locked (its button asks for a rewarded ad)"};
        return *asset;
    }
    throw ExpectationFailed{s.Where() + ": there is no " + kind + " " + Quoted(which) + " (" +
                            std::to_string(assets.size()) + " in all)"};
}

void CheckBrush(Host&, const ScenarioStep& s) {
    TextArg(s, 0);
    if (const std::string* size = OptionalArg(s, 1); size && *size != "small" && *size != "big")
        throw ScenarioError{s.Where() + ": paint-color N|NAME [small|big]"};
}

std::string StateName(CustomSkinStates state) {
    switch (state) {
        case CustomSkinStates::Preview:
            return "preview";
        case CustomSkinStates::ColorMode:
            return "colour";
        case CustomSkinStates::StickerMode:
            return "sticker";
        case CustomSkinStates::ReplaceColorMode:
            return "replace";
    }
    return "unknown";
}

std::string Number(float v) {
    std::ostringstream text;
    text << std::lround(v);
    return text.str();
}

const engine::PaintableTexture* FindPart(const GunVisualController& visual, const std::string& name) {
    for (const auto& part : visual.PaintableTextures())
        if (part && part->gameObject().name() == name) return part.get();
    return nullptr;
}

}  // namespace

void AddPaintSteps() {
    Host::AddStep("paint-color", CheckBrush, [](Host& h, const ScenarioStep& s) {
        CustomSkinManager& manager = OpenPainting(s);
        const PaintingColorSO& color = Pick(s, Sources(s).PaintingColorSOs(), "colour");
        if (s.args.size() > 1)
            manager.SettingPaintColor(color, s.args[1] == "big" ? 2.0f : 1.0f);
        else
            manager.SettingPaintColor(color);
        h.Say("paint colour " + color.name + (s.args.size() > 1 ? ", " + s.args[1] + " brush" : ""));
        h.AdvanceFrames(1);
    });
    Host::AddStep(
        "paint-sticker", [](Host&, const ScenarioStep& s) { TextArg(s, 0); },
        [](Host& h, const ScenarioStep& s) {
            CustomSkinManager& manager = OpenPainting(s);
            const StickerSO& sticker = Pick(s, Sources(s).StickerSOs(), "sticker");
            manager.SettingPaintDecal(sticker);
            h.Say("sticker " + sticker.name);
            h.AdvanceFrames(1);
        });
    Host::AddStep(
        "paint-replace", [](Host&, const ScenarioStep& s) { TextArg(s, 0); },
        [](Host& h, const ScenarioStep& s) {
            CustomSkinManager& manager = OpenPainting(s);
            const PaintingColorSO& color = Pick(s, Sources(s).PaintingColorSOs(), "colour");
            manager.SettingPaintReplaceColor(color);
            h.Say("replace with colour " + color.name);
            h.AdvanceFrames(1);
        });
    Host::AddStep("paint-close", nullptr, [](Host& h, const ScenarioStep& s) {
        CustomSkinManager& manager = OpenPainting(s);
        manager.SaveSkin();
        manager.MainMenuState();
        h.Say("panel closed: checkpoint taken");
        h.AdvanceFrames(1);
    });
    Host::AddStep("paint-undo", nullptr, [](Host& h, const ScenarioStep& s) {
        CustomSkinManager& manager = OpenPainting(s);
        const bool painted = manager.gunVisualController->StateModify();
        manager.ClearCurrentStep([&h] { h.Say("undo done"); });
        h.Say(painted ? "undo" : "undo: nothing painted since the checkpoint");
        h.AdvanceFrames(3);
    });
    Host::AddStep("paint-reset", nullptr, [](Host& h, const ScenarioStep& s) {
        OpenPainting(s).ResetAll();
        h.Say("paint reset");
        h.AdvanceFrames(1);
    });
    Host::AddStep("paint-save", nullptr, [](Host& h, const ScenarioStep& s) {
        CustomSkinManager& manager = OpenPainting(s);
        if (!manager.SaveSkinToCategory()) {
            h.Say("skin not saved: the paint stays unsaved");
            h.AdvanceFrames(1);
            return;
        }
        const GunSO& gun = *manager.gunSO;
        std::string keys;
        for (const auto& part : manager.gunVisualController->PaintableTextures())
            if (part)
                keys += (keys.empty() ? "" : ", ") + GunVisualController::PartKey(*part, gun.currentSkin);
        h.Say("skin saved: " + gun.currentSkin + " (preference keys " + keys + ")");
        h.AdvanceFrames(1);
    });
    Host::AddStep("paint-parts", nullptr, [](Host& h, const ScenarioStep& s) {
        const GunVisualController& visual = *OpenPainting(s).gunVisualController;
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) throw ExpectationFailed{s.Where() + ": the painting scene has no camera"};
        for (const auto& part : visual.PaintableTextures()) {
            if (!part) continue;
            const engine::Vec3 at = camera->WorldToScreenPoint(part->transform().position());
            h.Say("part " + part->gameObject().name() + " at " + Number(at.x) + " " + Number(at.y));
        }
    });
    Host::AddStep("paint-status", nullptr, [](Host& h, const ScenarioStep& s) {
        const CustomSkinManager& manager = OpenPainting(s);
        const GunSO& gun = *manager.gunSO;
        h.Say("painting: " + gun.keyName + ", tool " + StateName(manager.CustomSkinStates()) +
              (manager.IsSkinSaved() ? ", saved" : ", not saved") + ", " +
              std::to_string(gun.skinNames.size()) + " skins, current " + gun.currentSkin);
    });
    Host::AddStep(
        "expect-painted", [](Host&, const ScenarioStep& s) { TextArg(s, 0); },
        [](Host& h, const ScenarioStep& s) {
            const GunVisualController& visual = *OpenPainting(s).gunVisualController;
            const engine::PaintableTexture* part = FindPart(visual, s.args[0]);
            if (!part || !part->PaintTexture())
                throw ExpectationFailed{s.Where() + ": the gun has no painted part " + Quoted(s.args[0])};
            // Its unpainted look: the authored texture at the paint's size, tinted by the part's colour.
            const engine::Texture2D& now = *part->PaintTexture();
            engine::Texture2D before =
                part->texture ? part->texture->Resized(now.Width(), now.Height())
                              : engine::Texture2D(now.Width(), now.Height(), {255, 255, 255, 255});
            int changed = 0;
            for (int y = 0; y < now.Height(); ++y) {
                for (int x = 0; x < now.Width(); ++x) {
                    const engine::Color c = before.GetPixel(x, y);
                    const engine::Color tinted{c.r * part->color.r, c.g * part->color.g, c.b * part->color.b,
                                               c.a * part->color.a};
                    changed += now.GetPixel32(x, y) != engine::Color32::FromColor(tinted);
                }
            }
            if (changed == 0)
                throw ExpectationFailed{s.Where() + ": " + Quoted(s.args[0]) + " shows no paint"};
            h.Passed(s.args[0] + " has " + std::to_string(changed) + " painted texels");
        });
}
