#pragma once

#include "platform/ui/Image.h"

namespace Ozmira {

// An image drawn as an inverted mask: only where the stencil of the masks above it was not written,
// so under a Mask it shows everywhere in its rectangle except the parent's shape.
class CutoutImageMask : public engine::ui::Image {
  public:
    // A new copy on every query: the base image's material with "_StencilComp" set to "not equal".
    engine::MaterialPtr materialForRendering() const override;
};

}  // namespace Ozmira
