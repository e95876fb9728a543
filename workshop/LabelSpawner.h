#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Camera.h"

// The prototype's pen: while the mouse button is held, the texel of the main texture under the mouse
// turns opaque black on the mesh it points at. The first stroke on a model gives its renderer its own
// material and a copy of the texture, so the model's template and its other copies keep their look.
class LabelSpawner : public engine::Component {
  public:
    engine::Handle<engine::Camera> cam;

  protected:
    void Start() override;
    void Update() override;

  private:
    // The copies this pen made and painted since.
    std::vector<std::weak_ptr<const engine::Texture2D>> own_;
};
