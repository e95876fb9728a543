/*
 * Writes the settings record as JSON text and loads the defaults asset from a JSON file in the
 * resource folder. Load hands out either an asset whose known members all passed their type checks
 * or null, never a half-read one.
 */
#include "sdk/VostrelGameConfig.h"

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/json/BoundedJson.h"

namespace Vostrel {

// Set during static initialisation, so other static initialisers cannot rely on it being filled
// yet.
std::string VostrelGameConfigSO::resourceFolder = (content::ContentFolder() / "sdk").string();

std::string VostrelGameConfig::ToString() const {
    const nlohmann::ordered_json json = {{"notificationTitle", notificationTitle},
                                         {"notificationDesc", notificationDesc},
                                         {"isInternetConnectionRequired", isInternetConnectionRequired}};
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::shared_ptr<const VostrelGameConfigSO> VostrelGameConfigSO::Load(const std::string& name) {
    const std::string path = resourceFolder + "/" + name + ".json";
    const auto file = engine::ReadWholeFile(path, 1 << 16);
    // A missing file gives null silently; every other failure goes through the lambda below, which
    // logs a warning first.
    if (file.status == engine::FileReadStatus::NotFound) return nullptr;
    const auto fail = [&](const std::string& problem) -> std::shared_ptr<const VostrelGameConfigSO> {
        engine::Log::Warning("The resource " + name + " cannot be read (" + problem + ")");
        return nullptr;
    };
    if (!file.ok()) return fail(file.message);
    // The size limit equals the read limit above, 65536 bytes.
    auto parsed = engine::ParseBoundedJson(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), {1 << 16, 2});
    if (!parsed) return fail("it " + parsed.error().message);
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) return fail("it is not an object");
    auto asset = std::make_shared<VostrelGameConfigSO>();
    for (const auto& [key, field] : {std::pair{"notificationTitle", &asset->notificationTitle},
                                     std::pair{"notificationDesc", &asset->notificationDesc},
                                     std::pair{"SDKVersion", &asset->SDKVersion}}) {
        // An absent key keeps the member's default, but a present key of another type, null
        // included, rejects the whole file.
        if (!json.contains(key)) continue;
        if (!json[key].is_string()) return fail(std::string(key) + " is not a text");
        *field = json[key].get<std::string>();
    }
    if (json.contains("isInternetConnectionRequired")) {
        if (!json["isInternetConnectionRequired"].is_boolean())
            return fail("isInternetConnectionRequired is not a switch");
        asset->isInternetConnectionRequired = json["isInternetConnectionRequired"].get<bool>();
    }
    return asset;
}

}  // namespace Vostrel
