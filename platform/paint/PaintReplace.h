#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/image/PixelTypes.h"
#include "platform/paint/PaintTool.h"

namespace engine {

// Replaces one colour of the paint with another, inside a sphere brush: a texel within Radius() of the
// dab point changes when it is near the target colour, that is when each of its four channels differs
// from the target's by at most tolerance x 255 (rounded; 0 matches the exact colour only). Matching
// texels take `color` with straight alpha "over" compositing at alpha = color.a x opacity, so with the
// defaults they become exactly `color`. The brush edge is hard.
//
// The target is `target` when set; otherwise the texel under the pointer where each stroke begins is
// picked (PickedColor()), so a stroke recolours the region it started on.
class PaintReplace : public PaintTool {
  public:
    Color color = Color::White();
    // World units at scale 1; the brush radius is radius x the tool's scale (Radius()).
    float radius = 0.1f;
    float tolerance = 0.2f;
    float opacity = 1.0f;
    std::optional<Color32> target;

    float Radius() const { return radius * ToolScale(); }
    float Reach() const override { return Radius(); }
    // The colour replaced by the running (or last) stroke.
    const std::optional<Color32>& PickedColor() const { return picked_; }

  protected:
    bool PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) override;
    void BeginStrokeAt(PaintableTexture& part, const RaycastHit& hit) override;

  private:
    std::optional<Color32> picked_;
};

}  // namespace engine
