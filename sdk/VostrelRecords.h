#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace Vostrel {

// The records exchanged with the back end; JSON keys are the field names. Each one's text form is the
// record as indented JSON.
struct BasePost {
    std::string package_name;
    std::string platform_name;

    nlohmann::ordered_json ToJson() const;
    std::string ToString() const;
};

struct BaseResponse {
    std::int32_t code = 0;
};

struct GameAdData {
    std::string ad_type;
    std::string ad_game_id;
    std::string ad_fullscreen_id;
    std::string ad_reward_id;
    std::int32_t version_code = 0;  // 0: the service announces none
};

struct GameAdResponse : BaseResponse {
    // The largest answer the client takes and Decode reads.
    static constexpr std::size_t kMaxBytes = 64 << 10;

    std::optional<GameAdData> data;  // none when the answer carries no "data"

    nlohmann::ordered_json ToJson() const;
    std::string ToString() const;

    // Decodes an answer with every member's type checked; an absent member keeps its default, a member of
    // another type (or a code or version beyond 32 bits) is an error. Bounded in size and depth.
    static std::variant<GameAdResponse, std::string> Decode(std::string_view text);
};

}  // namespace Vostrel
