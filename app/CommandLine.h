#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/TimeZone.h"

// What `gunsim --help` prints.
std::string UsageText();

// A UTC time as --now takes it: "2026-01-01T12:00:00Z" (the "Z" may be left out). Nothing for any other
// text or a date that does not exist.
std::optional<engine::UtcTime> ParseUtcTime(std::string_view text);
