/*
 * Builds the gun assets from a folder of JSON files: the catalogue file gives the keys in order,
 * and each key leads to one gun file that GunOf turns into sounds, a visual, a template and
 * default skins. The helpers report trouble by throwing, and LoadGunCatalogue catches it per gun,
 * so one bad gun file costs only that gun. One PatternTextures is passed through the helpers; its
 * textures are handed out while reading and painted together at the end, so their pixels mean
 * nothing until then. CheckGunCatalogue is a separate pass over finished guns that collects faults
 * as text.
 */
#include "content/guns/GunCatalogue.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "content/guns/GunVisualTemplate.h"
#include "content/guns/PatternTexture.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Workers.h"
#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"
#include "platform/render/MeshPrimitives.h"

namespace content {

namespace {

using nlohmann::json;

// Carries the reason only; LoadGunCatalogue puts the key in front when it logs. It is not a
// standard exception, so it needs its own catch beside the one for json::exception.
struct CatalogueError {
    std::string message;
};

// The longest picture file name is the key, "_capture_", 19 tick digits, "_", 3 digits and ".png".
constexpr size_t kPictureNameExtra = 9 + 19 + 1 + 3 + 4;
constexpr size_t kMaxFileName = 255;

// Both failures throw with the path in the message. The same limits bound the bytes read and the
// parse.
json ReadJson(const std::filesystem::path& path) {
    const engine::JsonLimits limits;
    const auto file = engine::ReadWholeFile(path.string(), limits.maxBytes);
    if (!file.ok()) throw CatalogueError{"cannot read " + path.string()};
    auto value = engine::ParseBoundedJson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), limits);
    if (!value) throw CatalogueError{path.string() + " is not valid JSON"};
    // The move is spelled out because *value is not a plain local variable, so a bare return would
    // copy the whole document.
    return std::move(*value);
}

// Only a missing key gives the fallback. A value that is present must be right: [0, 1] throws
// instead of being padded, and a non-number inside throws json's own type error.
engine::Vec3 Vec3Of(const json& object, const char* key, engine::Vec3 fallback) {
    if (!object.contains(key)) return fallback;
    const json& v = object.at(key);
    if (!v.is_array() || v.size() != 3) throw CatalogueError{std::string(key) + " must be three numbers"};
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Fields left out keep PatternRecipe's defaults. Without a "size" the width and height stay 0,
// which PatternTextures::Add takes as a request for the caller's size.
PatternRecipe RecipeOf(const json& object) {
    PatternRecipe recipe;
    recipe.pattern = object.value("pattern", std::string("solid"));
    for (const json& c : object.value("colors", json::array())) {
        engine::Color32 color;
        // Testing for a string first lets a number or null be reported as a bad colour, with its
        // JSON text, instead of as a type error.
        if (!c.is_string() || !ParseHexColor(c.get<std::string>(), color))
            throw CatalogueError{"bad colour " + c.dump()};
        recipe.colors.push_back(color);
    }
    recipe.period = object.value("period", recipe.period);
    recipe.amount = object.value("amount", recipe.amount);
    recipe.seed = object.value("seed", recipe.seed);
    if (object.contains("size")) {
        const json& size = object.at("size");
        recipe.width = size.at(0).get<int>();
        recipe.height = size.at(1).get<int>();
        // Both sides run from 1 to 4096, so an authored 0 is refused and cannot be mistaken for
        // "no size given".
        if (recipe.width < 1 || recipe.height < 1 || recipe.width > 4096 || recipe.height > 4096)
            throw CatalogueError{"texture size out of range"};
    }
    return recipe;
}

// The catalogue's pattern textures. Each is handed out when its recipe is read, already at its size, so
// that materials, sprites and skins can hold it; Paint then paints all of them at once, on every core,
// before the catalogue is handed out. One after another they were most of the catalogue's load.
class PatternTextures {
  public:
    // A texture of the recipe's own size, or else of the one given.
    engine::TexturePtr Add(const json& recipe, int width, int height) {
        // RecipeOf runs before the element is added, so a recipe that throws leaves the list as it
        // was. The reference is good only until the list next grows, which is why the caller gets
        // the shared pointer and not the element.
        Pending& pending = pending_.emplace_back(Pending{RecipeOf(recipe), nullptr});
        pending.texture =
            std::make_shared<engine::Texture2D>(pending.recipe.width > 0 ? pending.recipe.width : width,
                                                pending.recipe.height > 0 ? pending.recipe.height : height);
        return pending.texture;
    }
    // How many have been added; Forget(mark) drops those added since, as for a gun that fails to read.
    std::size_t Mark() const { return pending_.size(); }
    // The min keeps a mark beyond the end from growing the list with empty entries. With 10
    // textures at the mark and 3 added by a failing gun, the list goes from 13 back to 10.
    void Forget(std::size_t mark) { pending_.resize(std::min(mark, pending_.size())); }

    // Each index paints its own texture, so the workers share nothing they write to. Clearing the
    // list relies on ShareOut returning only once all indexes are done; it also drops this class's
    // hold on the textures and keeps a second Paint from repainting them.
    void Paint() {
        engine::ShareOut(pending_.size(),
                         [this](std::size_t i) { PaintPattern(pending_[i].recipe, *pending_[i].texture); });
        pending_.clear();
    }

  private:
    struct Pending {
        PatternRecipe recipe;
        engine::TexturePtr texture;
    };
    std::vector<Pending> pending_;
};

// The rectangle is taken from the texture and not from the 64 by 64 asked for, since the recipe
// may set its own size.
std::optional<engine::Sprite> SpriteOf(const json& recipe, PatternTextures& patterns) {
    std::shared_ptr<const engine::Texture2D> texture = patterns.Add(recipe, 64, 64);
    return engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
        {0.5f, 0.5f});
}

// The clip's name doubles as the sound's name. Registering returns the clip directly, so no later
// lookup is needed. A missing sound or a missing "clip" throws and so loses the gun, while length
// and volume have defaults.
SoundPtr SoundOf(const json& sounds, const char* key) {
    if (!sounds.contains(key)) throw CatalogueError{std::string("missing sound ") + key};
    const json& entry = sounds.at(key);
    auto sound = std::make_shared<Sound>();
    sound->name = entry.at("clip").get<std::string>();
    sound->clip = engine::AudioClips::Register(sound->name, entry.value("length", 0.3));
    sound->volume = entry.value("volume", 1.0f);
    sound->type = Sound::Type::EFFECT;
    return sound;
}

// A part without a shape is a box, by default 1 by 1 by 1. "size" is read for boxes only, "radius"
// and "height" for cylinders only.
engine::MeshPtr MeshOf(const json& part) {
    const std::string shape = part.value("shape", std::string("box"));
    if (shape == "box") return engine::MeshPrimitives::Box(Vec3Of(part, "size", engine::Vec3::One()));
    if (shape == "cylinder")
        return engine::MeshPrimitives::Cylinder(part.value("radius", 0.5f), part.value("height", 1.0f), 20);
    throw CatalogueError{"unknown shape " + shape};
}

std::shared_ptr<const GunVisualDesign> VisualOf(const std::string& keyName, const json& visual,
                                                PatternTextures& patterns) {
    auto design = std::make_shared<GunVisualDesign>();
    design->name = keyName;
    std::set<std::string> names;
    for (const json& part : visual.at("parts")) {
        GunPartDesign p;
        p.name = part.at("name").get<std::string>();
        // Skins refer to parts by name and FindPart returns the first match, so a second part of
        // the same name could not be reached.
        if (!names.insert(p.name).second) throw CatalogueError{"two parts named " + p.name};
        p.mesh = MeshOf(part);
        p.mesh->SetName(keyName + "/" + p.name);
        p.position = Vec3Of(part, "position", {});
        p.rotation = Vec3Of(part, "rotation", {});
        p.texture = patterns.Add(part.value("texture", json::object()), 128, 128);
        p.material = std::make_shared<engine::Material>(keyName + "/" + p.name);
        // Part and material hold the same texture object, still unpainted here; Paint later fills
        // it for both.
        p.material->SetMainTexture(p.texture);
        p.material->shading = engine::Shading::Lit;
        p.magazine = part.value("magazine", false);
        design->parts.push_back(std::move(p));
    }
    if (visual.contains("muzzle")) {
        const json& muzzle = visual.at("muzzle");
        // Set even when no effects are listed, so the copy still gets its muzzle object.
        design->hasMuzzle = true;
        design->muzzlePosition = Vec3Of(muzzle, "position", {});
        for (const json& effect : muzzle.value("effects", json::array()))
            design->muzzleEffects.push_back({effect.at("name").get<std::string>(),
                                             effect.value("duration", 0.05f),
                                             effect.value("lifetime", 0.1f)});
    }
    return design;
}

// The pointer points into visual.parts and holds only while that vector stays unchanged. Null
// means no such part.
const GunPartDesign* FindPart(const GunVisualDesign& visual, const std::string& name) {
    for (const GunPartDesign& part : visual.parts)
        if (part.name == name) return &part;
    return nullptr;
}

// Fields read with at() are required and throw when absent; the others fall back to a default. The
// visual is built before the skins because they need its parts' names and texture sizes.
std::shared_ptr<GunSO> GunOf(const json& data, PatternTextures& patterns) {
    auto gun = std::make_shared<GunSO>();
    gun->keyName = data.at("keyName").get<std::string>();
    gun->visualName = data.at("visualName").get<std::string>();
    if (data.contains("icon")) gun->icon = SpriteOf(data.at("icon"), patterns);
    gun->defaultUnlock = data.value("defaultUnlock", false);
    gun->positionPunch = Vec3Of(data, "positionPunch", gun->positionPunch);
    gun->rotationPunch = Vec3Of(data, "rotationPunch", gun->rotationPunch);
    gun->shootTime = data.value("shootTime", gun->shootTime);
    gun->shootDelay = data.value("shootDelay", gun->shootDelay);
    // A gun with no bullets or no shoot modes still loads; CheckGunCatalogue is what reports it.
    gun->bulletAmount = data.value("bulletAmount", 0);
    for (const json& name : data.value("shootModes", json::array())) {
        const auto mode = ShootModeFromString(name.get<std::string>());
        if (!mode) throw CatalogueError{"unknown shoot mode " + name.dump()};
        gun->shootModes.push_back(*mode);
    }
    const json& sounds = data.at("sounds");
    gun->reloadSound = SoundOf(sounds, "reloadSound");
    gun->shootEmty = SoundOf(sounds, "shootEmty");
    gun->shoot = SoundOf(sounds, "shoot");
    gun->shootDis = SoundOf(sounds, "shootDis");
    gun->magazineClipout = SoundOf(sounds, "magazineClipout");
    gun->magazineClipin = SoundOf(sounds, "magazineClipin");

    const auto visual = VisualOf(gun->keyName, data.at("visual"), patterns);
    // The lambda holds a shared pointer to the design, so the design lives as long as any copy of
    // the factory, in the gun or among the registered templates.
    const engine::TemplateFactory factory = [visual](engine::Transform* parent) -> engine::GameObject& {
        return BuildGunVisual(*visual, parent);
    };
    gun->pref = engine::Template(factory);
    engine::Templates::Register("Guns/" + gun->keyName, factory);

    for (const json& skin : data.value("defaultSkins", json::array())) {
        DefaultSkinData d;
        d.skinName = skin.at("skinName").get<std::string>();
        if (skin.contains("icon")) d.skinIcon = SpriteOf(skin.at("icon"), patterns);
        // A skin texture takes its part's authored size unless it gives its own.
        for (const auto& [partName, recipe] : skin.at("parts").items()) {
            // The lookup comes first because the part's texture supplies the default size. The two
            // lists below grow together: skinData[i] belongs to partName[i].
            const GunPartDesign* part = FindPart(*visual, partName);
            if (!part) throw CatalogueError{"skin " + d.skinName + " names no part " + partName};
            d.partName.push_back(partName);
            d.skinData.push_back(patterns.Add(recipe, part->texture->Width(), part->texture->Height()));
        }
        gun->defaultSkinDatas.push_back(std::move(d));
    }
    return gun;
}

}  // namespace

std::filesystem::path GunCatalogueFolder() {
    return ContentFolder() / "guns";
}

// Guns come back in the order listed, without gaps for those left out. An unreadable catalogue
// file gives an empty list.
std::vector<std::shared_ptr<GunSO>> LoadGunCatalogue(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<GunSO>> guns;
    PatternTextures patterns;
    json order;
    try {
        order = ReadJson(folder / "catalogue.json");
    } catch (const CatalogueError& e) {
        engine::Log::Error("Gun catalogue: " + e.message);
        return guns;
    }
    for (const json& entry : order.value("guns", json::array())) {
        // An entry that is not a string is replaced by its JSON text: {} then fails the key check
        // and shows up in the log, while the number 12 is taken as the key 12.
        const std::string key = entry.is_string() ? entry.get<std::string>() : entry.dump();
        // The key names the file, so only a safe one is looked up.
        if (!IsFileNameSafeKey(key)) {
            engine::Log::Error("Gun catalogue: " + key + " is not a usable key name");
            continue;
        }
        // Taken before the gun is read, so a failure can drop just this gun's textures and spare
        // the painting of them.
        const std::size_t mark = patterns.Mark();
        try {
            auto gun = GunOf(ReadJson(folder / (key + ".json")), patterns);
            // The template and the design's names come from the keyName inside the file, so it has
            // to agree with the key that led here.
            if (gun->keyName != key) throw CatalogueError{"its keyName is " + gun->keyName};
            guns.push_back(std::move(gun));
        } catch (const CatalogueError& e) {
            patterns.Forget(mark);
            engine::Log::Error("Gun catalogue: " + key + ": " + e.message);
        } catch (const json::exception& e) {
            patterns.Forget(mark);
            engine::Log::Error("Gun catalogue: " + key + ": " + e.what());
        }
    }
    // Runs after the loop, when the textures of failed guns are gone, and before the guns are
    // returned, as nothing later paints them.
    patterns.Paint();
    return guns;
}

const std::vector<std::shared_ptr<GunSO>>& GunCatalogue() {
    static const std::vector<std::shared_ptr<GunSO>> guns = LoadGunCatalogue(GunCatalogueFolder());
    return guns;
}

// The extra is 36 characters, so a key of 219 fits exactly in 255 and one of 220 is refused. The
// ranges are written out so that the locale has no say; '.' and '/' fail, which keeps a key from
// naming another folder.
bool IsFileNameSafeKey(const std::string& keyName) {
    if (keyName.empty() || keyName.size() + kPictureNameExtra > kMaxFileName) return false;
    return std::all_of(keyName.begin(), keyName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Goes through every gun without stopping at a fault, so one call lists them all.
std::vector<std::string> CheckGunCatalogue(const std::vector<std::shared_ptr<GunSO>>& guns) {
    std::vector<std::string> faults;
    std::set<std::string> keys;
    std::map<std::string, std::string> skinOwners;
    for (const auto& gun : guns) {
        if (!gun) {
            faults.push_back("an empty catalogue entry");
            continue;
        }
        const std::string& key = gun->keyName;
        if (!IsFileNameSafeKey(key)) faults.push_back("key name \"" + key + "\" is not safe as a file name");
        if (!keys.insert(key).second) faults.push_back("key name " + key + " is used twice");
        if (gun->bulletAmount < 1) faults.push_back(key + " has no bullet");
        if (gun->shootModes.empty()) faults.push_back(key + " has no shoot mode");
        for (const DefaultSkinData& skin : gun->defaultSkinDatas) {
            // emplace leaves an existing owner in place, so the fault names the first gun to use
            // the skin. If guns A and B both have a skin "Red", in that order, B's is reported as
            // also a skin of A.
            const auto [owner, fresh] = skinOwners.emplace(skin.skinName, key);
            if (!fresh)
                faults.push_back("default skin " + skin.skinName + " of " + key + " is also a skin of " +
                                 owner->second);
            if (skin.partName.size() != skin.skinData.size() ||
                std::any_of(skin.skinData.begin(), skin.skinData.end(),
                            [](const auto& t) { return !t || t->Empty(); }))
                faults.push_back("default skin " + skin.skinName + " of " + key +
                                 " lacks a texture for a part");
        }
    }
    // Done after the loop because a skin may bear the name of a gun that comes later in the list.
    for (const auto& [skin, owner] : skinOwners)
        if (keys.count(skin))
            faults.push_back("default skin " + skin + " of " + owner + " has the name of a gun");
    return faults;
}

}  // namespace content
