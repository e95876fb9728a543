#pragma once

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"

// A CPU stand-in for the two compute kernels of the label-baking prototype, which run one thread per
// texel of the result (256 x 256 groups over a 2048 x 2048 target).
namespace engine::LabelKernels {

// The main-skin kernel: the result is the main skin shifted by the offsets, repeating at its edges.
void MainSkin(Texture2D& result, const Texture2D& mainSkin, int offsetX, int offsetY);

// The label kernel: the result is the working skin with the label laid over it, blended by the label's
// alpha, centred on the texel at `uv` of the working skin and scaled by `scale` (the label's own size
// at 1). A scale of 0 or less lays nothing.
void Label(Texture2D& result, const Texture2D& mainSkin, const Texture2D& label, Vec2 uv, float scale);

}  // namespace engine::LabelKernels
