/*
 * Writes ad calls and ad events to the trace as records that "kind" tells apart, leaving out an
 * empty unit name or result.
 */
#include "platform/ads/AdTrace.h"

#include <utility>

#include "platform/engine/Trace.h"

namespace engine::ads {

void TraceAdCall(std::string_view source, std::string_view call, const std::string& unitName,
                 std::string_view result, nlohmann::json fields) {
    // Set after the caller's fields, so a "kind" passed in is overwritten.
    fields["kind"] = "call";
    if (!unitName.empty()) fields["unit"] = unitName;
    if (!result.empty()) fields["result"] = result;
    Trace::Record(source, call, std::move(fields));
}

void TraceAdEvent(std::string_view source, std::string_view format, std::string_view event,
                  const std::string& unitName, nlohmann::json fields) {
    fields["kind"] = "event";
    if (!unitName.empty()) fields["unit"] = unitName;
    Trace::Record(source, std::string(format) + "." + std::string(event), std::move(fields));
}

}  // namespace engine::ads
