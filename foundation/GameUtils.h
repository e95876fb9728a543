#pragma once

#include <array>
#include <string>

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Image.h"

namespace engine {
class Transform;
}

// Class-wide helpers: a weighted random index, child sorting by position, icon fitting and texture
// resizing.
class GameUtils {
  public:
    // Weights of GetRandomNumber's indices; summed in order in single precision they reach 0.99999994.
    static constexpr std::array<float, 8> probabilities = {0.25f, 0.22f, 0.18f, 0.15f,
                                                           0.10f, 0.05f, 0.03f, 0.02f};

    // A scaled copy: each side multiplied by `scale` and truncated.
    static engine::Texture2D Resize(const engine::Texture2D& texture2D, float scale);
    // A scaled copy of the whole texture at the target size; the source is left as it is.
    static engine::Texture2D Resize(const engine::Texture2D& texture2D, int targetX, int targetY);

    // An index into `probabilities`, drawn by their weights.
    static int GetRandomNumber();
    // The index for the draw `v`: the first whose running sum reaches `v`. A draw above the full sum
    // logs "Error in probability calculation" and gives -1.
    static int IndexForDraw(float v);

    // Orders the children by world y, highest first (children of equal y keep no particular order).
    static void SortChildByPositionY(engine::Transform& trans);
    // Fits the image's rectangle to the sprite's aspect within the default sides and shows the sprite;
    // nothing when either is absent.
    static void SetIcon(engine::ui::Image* image, const engine::ui::SpritePtr& avatar, float defaultWidth,
                        float defaultHight);
};
