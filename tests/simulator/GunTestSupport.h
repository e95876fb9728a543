/*
 * Builds complete test guns in code: a GunSO with sounds named after its key, plus a template that
 * makes its visual from coloured box parts. The template keeps the design by shared pointer, so
 * visuals instantiated from one gun are built from the same design. The gun comes back without a
 * call to Initialize() and without a current bullet count, so a test that depends on either sets
 * it up itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/guns/GunVisualTemplate.h"
#include "foundation/Sound.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "simulator/GunSO.h"
#include "tests/support/DataFolder.h"

namespace guntest {

struct TestGunOptions {
    std::string key = "test_gun";
    int bullets = 30;
    std::vector<ShootMode> modes{ShootMode::Singer};
    // Longer than shootDelay, so with the defaults a held automatic gun fires again before the
    // punch of its last shot has ended.
    float shootTime = 0.34f;
    float shootDelay = 0.25f;
    bool magazine = true;
    bool muzzle = true;
    bool defaultUnlock = true;
    std::vector<std::string> parts{"Body", "Grip"};
};

inline SoundPtr TestSound(const std::string& clip) {
    auto sound = std::make_shared<Sound>();
    sound->name = clip;
    sound->clip = engine::AudioClips::Register(clip, 0.2);
    sound->type = Sound::Type::EFFECT;
    return sound;
}

// A small texture whose every pixel tells the part and a variant apart.
inline engine::TexturePtr PartTexture(int index, int variant = 0) {
    // Red is 40 * index + 10: part 0 gets 10, part 1 gets 50. The cast keeps eight bits, so index
    // 6 still gives 250 but index 7 gives 290, which wraps to 34.
    return std::make_shared<engine::Texture2D>(
        8, 8,
        engine::Color32{static_cast<std::uint8_t>(40 * index + 10), static_cast<std::uint8_t>(variant * 30),
                        200, 255});
}

// A gun of box parts (the last of them the magazine when there is one) with a muzzle effect.
inline std::shared_ptr<GunSO> MakeTestGun(const TestGunOptions& options = {}) {
    auto gun = std::make_shared<GunSO>();
    gun->keyName = options.key;
    gun->visualName = options.key;
    gun->bulletAmount = options.bullets;
    gun->shootModes = options.modes;
    gun->shootTime = options.shootTime;
    gun->shootDelay = options.shootDelay;
    gun->defaultUnlock = options.defaultUnlock;
    // The suffixes keep the six clip names apart, which lets a test look up the plays of one sound
    // by name. Two guns with the same key would share these names.
    gun->reloadSound = TestSound(options.key + "_reload");
    gun->shootEmty = TestSound(options.key + "_empty");
    gun->shoot = TestSound(options.key + "_shot");
    gun->shootDis = TestSound(options.key + "_echo");
    gun->magazineClipout = TestSound(options.key + "_out");
    gun->magazineClipin = TestSound(options.key + "_in");

    auto design = std::make_shared<content::GunVisualDesign>();
    design->name = options.key;
    for (size_t i = 0; i < options.parts.size(); ++i) {
        content::GunPartDesign part;
        part.name = options.parts[i];
        part.mesh = engine::MeshPrimitives::Box({1, 0.5f, 0.5f});
        part.position = {static_cast<float>(i), 0, 0};
        part.texture = PartTexture(static_cast<int>(i));
        part.material = std::make_shared<engine::Material>(part.name);
        part.material->SetMainTexture(part.texture);
        // With the default two parts, i == 1 is the magazine. An empty part list gives no
        // magazine, whatever the option says.
        part.magazine = options.magazine && i + 1 == options.parts.size();
        design->parts.push_back(std::move(part));
    }
    design->hasMuzzle = options.muzzle;
    design->muzzlePosition = {2, 0, 0};
    design->muzzleEffects = {{"Flash", 0.05f, 0.05f}};
    // The lambda holds its own share of the design, which keeps it alive after this function
    // returns.
    gun->pref = engine::Template([design](engine::Transform* parent) -> engine::GameObject& {
        return content::BuildGunVisual(*design, parent);
    });
    return gun;
}

}  // namespace guntest
