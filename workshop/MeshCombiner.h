#pragma once

#include "platform/engine/Component.h"

// The label-baking prototype's combiner: when added to an entered gun it makes the gun one mesh on its
// own object, so one renderer shows one working skin over the whole gun. Each part's texture space gets
// its own cell of a grid, and its look (texture times colour) is drawn into that cell of one atlas, so a
// texel of the working skin lies on one place of the gun only. The parts are then hidden; the combined
// mesh takes rays (a mesh collider) and draws lit, as the parts did.
class MeshCombiner : public engine::Component {
  protected:
    void Awake() override;
};
