#pragma once

#include "platform/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    Type type = Type::Simple;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
