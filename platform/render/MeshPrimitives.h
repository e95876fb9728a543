#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Mesh.h"

namespace engine::MeshPrimitives {

// Authoring shapes with normals and texture coordinates, centred on the origin. Every face of a shape has
// its own region of the texture (no two faces share texels), so a paint stroke on one face never shows up
// on another; regions are inset a little so bilinear sampling does not bleed between them.

// Six faces in a 3 x 2 grid of the texture: +X, -X, +Y in the bottom row; -Y, +Z, -Z in the top row.
MeshPtr Box(Vec3 size = Vec3::One());

// Along the Y axis. The side fills the upper half of the texture (u around from +X towards +Z); the top
// cap is a disc in the lower-left quarter, the bottom cap in the lower-right quarter.
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);

// In the XZ plane facing +Y, divided into a grid of quads; texture coordinates 0..1 over the plane.
MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int divisionsX = 1, int divisionsZ = 1);

// In the XY plane facing -Z (towards a default camera behind it); texture coordinates 0..1.
MeshPtr Quad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::MeshPrimitives
