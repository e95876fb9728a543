/*
 * Changes the stencil test on a private copy of the base image's material, so whatever shares the
 * base material keeps its own test.
 */
#include "ui/CutoutImageMask.h"

#include <memory>

#include "platform/ui/Mask.h"

namespace Ozmira {

engine::MaterialPtr CutoutImageMask::materialForRendering() const {
    auto material = std::make_shared<engine::Material>(*Image::materialForRendering());
    material->SetInt(engine::ui::kStencilCompProperty,
                     static_cast<int>(engine::ui::CompareFunction::NotEqual));
    return material;
}

}  // namespace Ozmira
