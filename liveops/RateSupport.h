#pragma once

#include <cstdint>
#include <string>

// What the rating prompts share: the store pages they fall back to and the level from which they ask.
namespace RateSupport {

// The app's page on the store's web site: the store's web host (setting "store.web_host") with
// "/store/apps/details" and the application identifier (setting "app.id") as "id". Empty (with a
// warning) when no host is set: nothing is then opened or shared.
std::string WebStorePage();
// The store app's own page: "market://details?id=" and the application identifier.
std::string MarketPage();
// The remote variable level_show_rate; 0 when it cannot be read as a whole number.
std::int64_t LevelShowRate();

}  // namespace RateSupport
