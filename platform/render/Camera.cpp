/*
 * Turns points between world, viewport and screen space and draws the scene's meshes into a target
 * texture. World points go through the view matrix and are then scaled by the lens and the
 * output's shape; the screen functions wrap the viewport ones, and rays are built by the way back.
 * The output size is asked for anew at each call, so aspect and pixel results follow a changed
 * target. Render gathers, sorts and rasterizes, then leaves its counts in stats_.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneComponents.h"
#include "platform/ui/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : ActiveComponents<Camera>())
        if (camera->gameObject().tag() == kMainCameraTag) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    return ActiveComponents<Camera>();
}

int Camera::pixelWidth() const {
    return target_ ? target_->Width() : Screen::width();
}
int Camera::pixelHeight() const {
    return target_ ? target_->Height() : Screen::height();
}

float Camera::aspect() const {
    // Zero or less means not set. A 1920 x 1080 output then gives about 1.78, and one without
    // height gives 1 instead of a division by zero.
    if (aspect_ > 0) return aspect_;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's placement: it brings the eye to the origin and undoes its turn.
    // With unit scale, a camera object scaled to zero still has an inverse here.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return orthographic ? Rasterizer::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                        : Rasterizer::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    float x, y;
    if (orthographic) {
        x = v.x / (orthographicSize * aspect());
        y = v.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // A point in the camera's plane has no projection; engines report it far off-screen too.
        const float z = v.z != 0 ? v.z : 1e-20f;
        x = v.x / (z * tanHalf * aspect());
        y = v.y / (z * tanHalf);
    }
    // Maps -1..1 to 0..1: with an orthographicSize of 5, a point 5 units up has y = 1 and gives
    // 1.0, one on the axis gives 0.5. z stays negative for points behind the camera.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 p = WorldToViewportPoint(world);
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Vec3 Camera::ViewportToCameraSpace(Vec3 viewport) const {
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // The visible half height grows with distance: at a field of view of 90 degrees tanHalf is 1,
    // so at z = 10 the top edge (viewport y = 1) lies 10 units up.
    return {nx * viewport.z * tanHalf * aspect(), ny * viewport.z * tanHalf, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return transform().position() + transform().rotation() * ViewportToCameraSpace(viewport);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // At least 1, so an output without size does not divide by zero.
    const float w = static_cast<float>(std::max(pixelWidth(), 1)),
                h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    // Perspective rays fan out from the eye, so a second point on the far plane gives the
    // direction.
    const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    const float w = static_cast<float>(std::max(pixelWidth(), 1)),
                h = static_cast<float>(std::max(pixelHeight(), 1));
    // The z given by the caller is dropped; ViewportPointToRay puts in the clip distances itself.
    return ViewportPointToRay({screen.x / w, screen.y / h, 0});
}

bool Camera::Render() {
    // Reset before the early return, so a call without a target does not leave the counts of an
    // earlier one.
    stats_ = {};
    if (!target_) return false;
    RenderTexture& target = *target_;
    switch (clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            target.Clear(true, true, backgroundColor);
            break;
        // Keeps the colours already there, so one camera can draw over another's picture.
        case CameraClearFlags::Depth:
            target.Clear(true, false, backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    struct Item {
        const Mesh* mesh;
        Matrix4x4 model;
        const Material* material;
        float distance;
    };
    std::vector<Item> opaque, transparent;
    std::vector<MaterialPtr> keepAlive;  // a renderer may change its materials while we draw
    const Vec3 eye = transform().position();
    for (MeshRenderer* renderer : ActiveComponents<MeshRenderer>()) {
        const int layer = renderer->gameObject().layer();
        // The range test comes first because a shift by a negative or too large count is
        // undefined. A mask of 5 lets through layers 0 and 2.
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(cullingMask) & (1u << layer))) continue;
        const MeshFilter* filter = renderer->meshFilter();
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangleCount() == 0) continue;
        const MaterialPtr material = renderer->sharedMaterial();
        if (!material) continue;
        keepAlive.push_back(material);
        const Matrix4x4 model = LocalToWorldMatrix(renderer->transform());
        // The squared distance sorts the same as the true one and needs no square root.
        const Item item{filter->sharedMesh().get(), model, material.get(),
                        (renderer->bounds().Center() - eye).SqrMagnitude()};
        (material->renderMode == RenderMode::Transparent ? transparent : opaque).push_back(item);
    }
    // Blending needs what lies behind to be drawn already. The sort is stable, so surfaces at
    // equal distance keep the order they were gathered in.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });

    Rasterizer rasterizer(target);
    rasterizer.SetCamera(worldToCameraMatrix(), projectionMatrix());
    // Opaque surfaces go unsorted, since the depth they write settles which one shows.
    for (const Item& item : opaque) rasterizer.DrawMesh(*item.mesh, item.model, *item.material);
    for (const Item& item : transparent) rasterizer.DrawMesh(*item.mesh, item.model, *item.material);
    stats_ = rasterizer.stats();
    return true;
}

}  // namespace engine
