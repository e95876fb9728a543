#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

// Where the lines of a text sit in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// What a line too long for the rectangle does: wrap at a space, or run on past the edge.
enum class HorizontalWrapMode { Wrap, Overflow };

// A text on a canvas. Rich-text tags (<b>, <i>, <u>, <s>, <color=#RRGGBB[AA]|name>, <size=N>,
// <link=ID>) style what they enclose when richText is on.
class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In canvas units, as the rectangle is.
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Line height in the font's line heights.
    float lineSpacing = 1;
    bool richText = true;

  private:
    std::string text_;
};

}  // namespace engine::ui
