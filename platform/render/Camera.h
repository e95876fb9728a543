#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/image/RenderTexture.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Ray.h"

namespace engine {

// What a camera does to its target before drawing. Skybox has no sky here and clears like SolidColor.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene: perspective or orthographic, looking along its object's forward axis (+z) with
// its up axis (+y). Screen points are pixels of the camera's output (its target texture, otherwise the
// screen), (0, 0) the lower-left corner; their z is the distance in world units in front of the camera.
class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order; none when
    // there is none.
    static Camera* main();
    // Every enabled camera on an active object, in hierarchy order.
    static std::vector<Camera*> allCameras();

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f};
    int cullingMask = -1;  // one bit per layer; the camera draws objects whose layer bit is set
    float depth = 0;       // drawing order of several cameras, lower first

    // Where Render() draws; none means the screen, which this headless engine does not draw.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    int pixelWidth() const;
    int pixelHeight() const;
    // Width / height of the output unless set; ResetAspect goes back to following the output.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // World to the camera's own space (x right, y up, z forward); the object's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vec3 screen) const;
    // Viewport points are normalised: (0, 0) lower-left, (1, 1) upper-right; z as for screen points.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // Draws every enabled mesh renderer on an active object whose layer is in cullingMask into the
    // target texture: opaque surfaces first, then transparent ones from far to near. False (drawing
    // nothing) without a target texture.
    bool Render();
    const RasterStats& lastRenderStats() const { return stats_; }

  private:
    // The point of the camera's own space seen at a viewport point, z world units ahead.
    Vec3 ViewportToCameraSpace(Vec3 viewport) const;

    std::shared_ptr<RenderTexture> target_;
    float aspect_ = 0;
    RasterStats stats_;
};

}  // namespace engine
