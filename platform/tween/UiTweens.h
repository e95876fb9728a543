#pragma once

#include "platform/engine/Math.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Tweens of UI components. Each targets its component (KillTweensOf(&component)) and dies silently
// with it.
namespace engine::Tweens {

Tween Fade(ui::CanvasGroup& group, float toAlpha, float seconds);
// The alpha of an image's or a text's colour; the other channels are left as they are each frame.
Tween Fade(ui::Graphic& graphic, float toAlpha, float seconds);
Tween Color(ui::Graphic& graphic, engine::Color to, float seconds);
Tween FillAmount(ui::Image& image, float to, float seconds);
Tween AnchorPos(ui::RectTransform& rect, Vec2 to, float seconds);
Tween AnchorPosX(ui::RectTransform& rect, float to, float seconds);
Tween AnchorPosY(ui::RectTransform& rect, float to, float seconds);
Tween SizeDelta(ui::RectTransform& rect, Vec2 to, float seconds);

}  // namespace engine::Tweens
