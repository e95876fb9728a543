#pragma once

#include "platform/engine/Math.h"
#include "platform/paint/PaintTool.h"

namespace engine {

// Paints a colour with a sphere-shaped brush: every surface texel within the sphere around the dab
// point is blended towards the colour (straight alpha "over"), on every part the sphere reaches.
//
// Strength at a texel, with t = its distance from the centre / Radius(): 1 for t <= hardness, falling
// linearly to 0 at t = 1; the colour goes on with alpha = strength x opacity x color.a.
class PaintSphere : public PaintTool {
  public:
    Color color = Color::White();
    // World units at scale 1; the brush radius is radius x the tool's scale (Radius()).
    float radius = 0.1f;
    // 0..1: the inner fraction of the radius painted at full strength; 1 gives a hard edge.
    float hardness = 1.0f;
    float opacity = 1.0f;

    float Radius() const { return radius * ToolScale(); }
    float Reach() const override { return Radius(); }

  protected:
    bool PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) override;
};

}  // namespace engine
