#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class Graphic;

// Stencil settings of UI materials, as the UI shader reads them.
inline constexpr std::string_view kStencilProperty = "_Stencil";
inline constexpr std::string_view kStencilCompProperty = "_StencilComp";
// Comparison functions of "_StencilComp": the reference "_Stencil" against the stencil drawn so far.
enum class CompareFunction {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

// Masks what lies under it to the shape of its object's graphic, through the stencil: the graphic
// writes the stencil, and graphics below it draw only where it was written. Masks nest: under two,
// a graphic draws where both were written.
class Mask : public Component {
  public:
    // Off: the mask's own graphic writes the stencil without showing.
    bool showMaskGraphic = true;
};

// Whether the graphic puts colour at the screen point: it is active and enabled, the point lies in
// its rectangle, and the stencil test of its materialForRendering() passes against the stencil that
// the masks above it wrote there.
bool IsDrawnAt(const Graphic& graphic, Vec2 screenPoint);

}  // namespace engine::ui
