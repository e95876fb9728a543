#pragma once

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"
#include "platform/paint/PaintTool.h"

namespace engine {

// Stamps a sticker texture onto the parts, projected along the ray that found the dab: seen from the
// camera the sticker is upright (its top towards the camera's up), unmirrored and turned by `angle`.
// Its longer side is Size() world units and the other follows the texture's aspect. It reaches `depth`
// x the tool's scale in front of and behind the hit point and only prints on faces turned towards the
// camera, so it never shows through on the far side of a part.
//
// Each texel under the sticker takes the sticker's colour x color with straight alpha "over"
// compositing, alpha = sticker alpha x color.a x opacity. By default a stroke stamps once, at its first
// hit (a tap stamps one sticker); with repeatAlongStroke it stamps again every spacing x Reach().
class PaintDecal : public PaintTool {
  public:
    TexturePtr texture;  // none stamps nothing
    Color color = Color::White();
    // World units at scale 1, of the sticker's longer side.
    float size = 0.5f;
    // Degrees, counter-clockwise as the camera sees it.
    float angle = 0.0f;
    // World units at scale 1, each way from the hit point along the ray.
    float depth = 0.25f;
    float opacity = 1.0f;
    FilterMode filter = FilterMode::Bilinear;
    bool repeatAlongStroke = false;

    float Size() const { return size * ToolScale(); }
    float Reach() const override;

  protected:
    bool PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) override;
    bool RepeatsAlongStroke() const override { return repeatAlongStroke; }

  private:
    // World extents of the sticker (width, height).
    Vec2 Extents() const;
};

}  // namespace engine
