/*
 * Reads the colour and sticker lists from JSON files and turns each usable entry into a shared
 * asset. Both loaders go through ReadJson and ListOf, which turn a missing or malformed file into
 * an empty list, so one bad file or entry does not stop the rest. Stickers also get their picture
 * decoded from a PNG within fixed limits. PaintingColors and Stickers cache the game's own lists,
 * while CheckSkinSources examines lists passed to it and reports faults without changing them.
 */
#include "content/workshop/SkinSources.h"

#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "content/guns/PatternTexture.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/image/PngCodec.h"
#include "platform/json/BoundedJson.h"

namespace content {

namespace {

using nlohmann::json;

// Sticker pictures are small; anything larger is not one of ours.
constexpr std::size_t kMaxPictureBytes = std::size_t{4} << 20;
// In pixels, applied to width and height separately.
constexpr int kMaxPictureSide = 1024;

// Gives a null JSON value on failure, which ListOf then treats as a document without entries.
json ReadJson(const std::filesystem::path& path) {
    const engine::JsonLimits limits;
    // The same limits bound the read and the parse, so an oversized file is refused before it is
    // parsed.
    const auto file = engine::ReadWholeFile(path.string(), limits.maxBytes);
    if (!file.ok()) {
        engine::Log::Error("Skin sources: cannot read " + path.string());
        return json();
    }
    auto value = engine::ParseBoundedJson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), limits);
    if (!value) {
        engine::Log::Error("Skin sources: " + path.string() + " is not valid JSON");
        return json();
    }
    return std::move(*value);
}

// Returns a copy on purpose: the loaders loop over the result after the temporary document passed
// in is gone. A reference into it would dangle.
json ListOf(const json& document, const char* key) {
    if (!document.is_object() || !document.contains(key) || !document.at(key).is_array())
        return json::array();
    return document.at(key);
}

// A picture file is named by a plain file name inside the stickers folder, never a path.
bool IsPlainFileName(const std::string& name) {
    // "star.png" passes, while "../star.png" fails on its slash. The name is joined to the
    // stickers folder afterwards, so this test has to come first.
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<engine::Sprite> PictureOf(const std::filesystem::path& path) {
    const auto file = engine::ReadWholeFile(path.string(), kMaxPictureBytes);
    if (!file.ok()) {
        engine::Log::Error("Skin sources: " + path.string() + ": " + file.message);
        return std::nullopt;
    }
    engine::PngDecodeLimits limits;
    limits.maxWidth = kMaxPictureSide;
    limits.maxHeight = kMaxPictureSide;
    auto picture = engine::DecodePng(file.bytes, limits);
    if (!picture) {
        engine::Log::Error("Skin sources: " + path.string() + " is not a usable PNG (" +
                           std::string(engine::ToString(picture.error())) + ")");
        return std::nullopt;
    }
    auto texture = std::make_shared<const engine::Texture2D>(std::move(picture.value()));
    // Measured before the texture pointer is moved into the sprite; after the move it would be
    // null.
    const engine::Rect rect{0, 0, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
    return engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f});
}

}  // namespace

std::filesystem::path SkinSourceFolder() {
    return ContentFolder() / "workshop";
}

std::vector<std::shared_ptr<PaintingColorSO>> LoadPaintingColors(const std::filesystem::path& file) {
    std::vector<std::shared_ptr<PaintingColorSO>> colors;
    for (const json& entry : ListOf(ReadJson(file), "colors")) {
        engine::Color32 color;
        // The order of the tests matters: at() throws on a missing key and get<std::string>() on
        // another type, so each is reached only once the earlier tests hold. ParseHexColor comes
        // last and fills in the colour used below.
        if (!entry.is_object() || !entry.contains("name") || !entry.at("name").is_string() ||
            !entry.contains("color") || !entry.at("color").is_string() ||
            !ParseHexColor(entry.at("color").get<std::string>(), color)) {
            engine::Log::Error("Skin sources: a colour needs a name and a \"#rrggbb[aa]\" colour: " +
                               entry.dump());
            continue;
        }
        auto asset = std::make_shared<PaintingColorSO>();
        asset->name = entry.at("name").get<std::string>();
        asset->color = color.ToColor();
        // Read as raw JSON so that a wrong type does not throw. A missing flag, or one such as
        // "true" in quotes or 1, counts as false; only a real boolean true unlocks.
        const json defaultUnlock = entry.value("defaultUnlock", json(false));
        asset->defaultUnlock = defaultUnlock.is_boolean() && defaultUnlock.get<bool>();
        colors.push_back(std::move(asset));
    }
    return colors;
}

std::vector<std::shared_ptr<StickerSO>> LoadStickers(const std::filesystem::path& file) {
    std::vector<std::shared_ptr<StickerSO>> stickers;
    const std::filesystem::path pictures = file.parent_path() / "stickers";
    for (const json& entry : ListOf(ReadJson(file), "stickers")) {
        // Gives an empty string for a missing key, a value that is not a string, or an entry that
        // is not an object.
        const auto text = [&](const char* key) {
            return entry.is_object() && entry.contains(key) && entry.at(key).is_string()
                       ? entry.at(key).get<std::string>()
                       : std::string();
        };
        const std::string name = text("name"), picture = text("file");
        // This also drops entries that are not objects, as their name reads as empty. The call to
        // entry.value() below relies on that, because it throws on anything but an object.
        if (name.empty() || !IsPlainFileName(picture)) {
            engine::Log::Error("Skin sources: a sticker needs a name and a picture file name: " +
                               entry.dump());
            continue;
        }
        auto icon = PictureOf(pictures / picture);
        // Skipping here keeps the rule that each sticker in the result has an icon.
        if (!icon) continue;
        auto asset = std::make_shared<StickerSO>();
        asset->name = name;
        // Optional: without it the sticker is still loaded, with an empty stickerName.
        asset->stickerName = text("stickerName");
        asset->icon = std::move(icon);
        const json defaultUnlock = entry.value("defaultUnlock", json(false));
        asset->defaultUnlock = defaultUnlock.is_boolean() && defaultUnlock.get<bool>();
        stickers.push_back(std::move(asset));
    }
    return stickers;
}

const std::vector<std::shared_ptr<PaintingColorSO>>& PaintingColors() {
    // Loaded on the first call, so later edits to the file are not seen in this run. All callers
    // share the same asset objects, and a change made through one pointer shows through the
    // others.
    static const auto colors = LoadPaintingColors(SkinSourceFolder() / "colors.json");
    return colors;
}

const std::vector<std::shared_ptr<StickerSO>>& Stickers() {
    static const auto stickers = LoadStickers(SkinSourceFolder() / "stickers.json");
    return stickers;
}

std::vector<std::string> CheckSkinSources(const std::vector<std::shared_ptr<PaintingColorSO>>& colors,
                                          const std::vector<std::shared_ptr<StickerSO>>& stickers) {
    std::vector<std::string> faults;
    std::set<std::string> names;
    // Both loops share one set of names, so a colour "red" and a sticker "red" clash. Each repeat
    // after the first use adds a fault: three uses give two. Empty names are reported and not
    // entered in the set.
    const auto claim = [&](const std::string& name, const char* kind) {
        if (name.empty())
            faults.push_back(std::string("a ") + kind + " without a name");
        else if (!names.insert(name).second)
            faults.push_back("the name " + name + " is used twice; its unlock flag would be shared");
    };
    for (const auto& color : colors) {
        if (!color) {
            faults.push_back("an empty colour entry");
            // A null entry has no name to check, so it must be left before the dereference below.
            continue;
        }
        claim(color->name, "colour");
    }
    for (const auto& sticker : stickers) {
        if (!sticker) {
            faults.push_back("an empty sticker entry");
            continue;
        }
        claim(sticker->name, "sticker");
        // Tested from the outside in, as each step dereferences the one before. A sticker lacking
        // both name and picture gets two faults.
        if (!sticker->icon || !sticker->icon->Texture() || sticker->icon->Texture()->Empty())
            faults.push_back("sticker " + sticker->name + " has no picture");
    }
    return faults;
}

}  // namespace content
