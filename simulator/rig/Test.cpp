/*
 * Inverts a camera's aspect, 2 becoming 0.5, and skips zero, which has no reciprocal.
 */
#include "simulator/rig/Test.h"

namespace rig {

void Test::FixAspectCam() {
    if (cam && cam->aspect() != 0) cam->SetAspect(1 / cam->aspect());
}

}  // namespace rig
