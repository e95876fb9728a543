/*
 * Converts the back end's records to JSON text and decodes its answer into a typed record. Decode
 * parses within fixed bounds and then reads each member through ReadInt or ReadText, stopping at
 * the first one that does not fit and returning a message in place of the record.
 */
#include "sdk/VostrelRecords.h"

#include <limits>

#include "platform/json/BoundedJson.h"

namespace Vostrel {

namespace {

std::string Indented(const nlohmann::ordered_json& json) {
    // Texts from the service are written as valid UTF-8 whatever they held.
    return json.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Returns false only for a value that is present and unsuitable, with error set and out untouched.
// An absent or null member counts as success and leaves out at its default.
bool ReadInt(const nlohmann::json& object, const char* key, std::int32_t& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    // A number written as 5.0 is held as floating point and is refused here, although its value is
    // whole.
    if (!it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range check. 3000000000 also fails, being above
    // 2147483647.
    const bool inRange = it->is_number_unsigned()
                             ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                             : it->get<std::int64_t>() >= kMin && it->get<std::int64_t>() <= kMax;
    if (!inRange) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    const std::int64_t value = it->get<std::int64_t>();
    out = static_cast<std::int32_t>(value);
    return true;
}

// Follows ReadInt's contract: absent or null succeeds and leaves out alone.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

nlohmann::ordered_json BasePost::ToJson() const {
    return {{"package_name", package_name}, {"platform_name", platform_name}};
}

std::string BasePost::ToString() const {
    return Indented(ToJson());
}

nlohmann::ordered_json GameAdResponse::ToJson() const {
    // The "data" key is always written, as null when there is no data.
    nlohmann::ordered_json json = {{"code", code}, {"data", nullptr}};
    if (data)
        json["data"] = {{"ad_type", data->ad_type},
                        {"ad_game_id", data->ad_game_id},
                        {"ad_fullscreen_id", data->ad_fullscreen_id},
                        {"ad_reward_id", data->ad_reward_id},
                        {"version_code", data->version_code}};
    return json;
}

std::string GameAdResponse::ToString() const {
    return Indented(ToJson());
}

std::variant<GameAdResponse, std::string> GameAdResponse::Decode(std::string_view text) {
    auto parsed = engine::ParseBoundedJson(text, {kMaxBytes, 8});
    if (!parsed) return "the answer " + parsed.error().message;
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) return std::string("the answer is not a JSON object");
    GameAdResponse response;
    std::string error;
    if (!ReadInt(json, "code", response.code, error)) return "the answer's " + error;
    const auto data = json.find("data");
    // A null "data" is treated like an absent one, whereas an empty object yields data with empty
    // texts and version 0.
    if (data != json.end() && !data->is_null()) {
        if (!data->is_object()) return std::string("the answer's \"data\" is not an object");
        GameAdData fields;
        // The chain stops at the first failing member, so error names that one, for example: the
        // answer's "ad_type" is not a text.
        if (!ReadText(*data, "ad_type", fields.ad_type, error) ||
            !ReadText(*data, "ad_game_id", fields.ad_game_id, error) ||
            !ReadText(*data, "ad_fullscreen_id", fields.ad_fullscreen_id, error) ||
            !ReadText(*data, "ad_reward_id", fields.ad_reward_id, error) ||
            !ReadInt(*data, "version_code", fields.version_code, error))
            return "the answer's " + error;
        response.data = std::move(fields);
    }
    return response;
}

}  // namespace Vostrel
