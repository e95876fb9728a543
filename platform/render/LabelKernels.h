#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/image/Texture2D.h"
#include "platform/render/ColorSpace.h"

// A CPU stand-in for the compute shader of the label-baking prototype, whose kernels run one thread per
// texel of the result (256 x 256 groups over a 2048 x 2048 target). The shader has a pair of kernels for
// each colour space: the main-skin kernels "MainSkinKernelGamma" and "MainSkinKernelLinear", and the label
// kernels "CSMainGamma" and "CSMainLinear". As with a compute shader, a kernel is found by name and run
// by its index.
namespace engine::LabelKernels {

// The index of the kernel of that name, or -1 when the shader has none.
int FindKernel(std::string_view name);

// The main-skin kernel: the result is the main skin shifted by the offsets, repeating at its edges (a
// copy, so both colour spaces give the same bytes). False, touching nothing, when `kernel` is not a
// main-skin kernel.
bool MainSkin(int kernel, Texture2D& result, const Texture2D& mainSkin, int offsetX, int offsetY);

// The label kernel: the result is the working skin with the label laid over it by the label's alpha,
// centred on the texel at `uv` of the working skin and scaled by `scale` (the label's own size at 1); the
// gamma kernel blends the stored bytes, the linear one blends in linear light. A scale of 0 or less lays
// nothing. False, touching nothing, when `kernel` is not a label kernel.
bool Label(int kernel, Texture2D& result, const Texture2D& mainSkin, const Texture2D& label, Vec2 uv,
           float scale);

}  // namespace engine::LabelKernels
