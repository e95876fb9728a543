#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize = 36;

  private:
    std::string text_;
};

}  // namespace engine::ui
