#pragma once

#include <map>
#include <string>

#include "platform/engine/Math.h"

// Rich-text markup for UI texts.
class StringUtility {
  public:
    // Percent texts made so far; each number is formatted once.
    static inline std::map<int, std::string> perDictionary;

    // "5%"; the same text object for the same number on every call.
    static const std::string& ToPercentString(int num);
    static std::string ToColorString(const std::string& value, const std::string& color);
    // The colour as "#RRGGBB" in upper-case hexadecimal.
    static std::string ToColorString(const std::string& value, engine::Color color);
    static std::string ToLinkString(const std::string& value, const std::string& link);
    static std::string ToUnderlinedString(const std::string& value);
    static std::string ToItalicString(const std::string& value);
    static std::string ToBoldString(const std::string& value);
    static std::string ToStrikethought(const std::string& value);
};
