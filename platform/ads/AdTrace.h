#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::ads {

// The two kinds of record both ad simulators write to the trace under their source: a call into the SDK,
// with its unit by name and what came of it ("kind": "call"), and an event the SDK raised, named
// "<format>.<event>" ("kind": "event"). An empty unit name or result is left out.
void TraceAdCall(std::string_view source, std::string_view call, const std::string& unitName,
                 std::string_view result, nlohmann::json fields);
void TraceAdEvent(std::string_view source, std::string_view format, std::string_view event,
                  const std::string& unitName, nlohmann::json fields);

}  // namespace engine::ads
