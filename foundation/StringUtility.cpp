/*
 * Wraps texts in rich-text tags and caches percent texts; values, links and colour names go into
 * the markup as given, without escaping.
 */
#include "foundation/StringUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

const std::string& StringUtility::ToPercentString(int num) {
    // One lookup both finds and inserts. Map nodes stay in place when others are added, so
    // returned references hold until their entry is erased.
    const auto [it, added] = perDictionary.try_emplace(num);
    if (added) it->second = std::to_string(num) + "%";
    return it->second;
}

std::string StringUtility::ToColorString(const std::string& value, const std::string& color) {
    return "<color=" + color + ">" + value + "</color>";
}

std::string StringUtility::ToColorString(const std::string& value, engine::Color color) {
    char hex[8];
    // Eight characters fit exactly: the hash sign, six digits and the terminator. Channel's clamp
    // keeps each part to two digits: 1.2 gives FF, and 0.5 gives 127.5, rounded to 128, hence 80.
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b));
    return ToColorString(value, std::string(hex));
}

std::string StringUtility::ToLinkString(const std::string& value, const std::string& link) {
    return "<link=" + link + ">" + value + "</link>";
}

std::string StringUtility::ToUnderlinedString(const std::string& value) {
    return "<u>" + value + "</u>";
}

std::string StringUtility::ToItalicString(const std::string& value) {
    return "<i>" + value + "</i>";
}

std::string StringUtility::ToBoldString(const std::string& value) {
    return "<b>" + value + "</b>";
}

std::string StringUtility::ToStrikethought(const std::string& value) {
    return "<s>" + value + "</s>";
}
