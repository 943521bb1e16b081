#pragma once
#include <memory>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace qv {

/// The built-in shapes. Default sizes: box 1 m cube, sphere 1 m across, capsule and
/// cylinder 2 m tall and 1 m across (along y), plane 10 x 10 m facing +y, quad
/// 1 x 1 m in the xy plane facing -z (towards a camera that looks along +z).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

/// Builds meshes in code: the primitives and their sized variants. All are centred
/// on the origin, have normals and uvs, and are wound clockwise seen from outside.
/// A world-space health bar needs nothing more: a MeshRenderer with the shared quad
/// whose object's x scale is the health fraction.
class Primitives {
public:
    /// One read-only mesh per type, made on first use and shared by every caller,
    /// so a city of boxes draws one mesh many times.
    static std::shared_ptr<const Mesh> Shared(PrimitiveType type);
    /// A fresh, editable mesh of the default size.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);

    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
    /// `segments` around the vertical axis (at least 3), `rings` from pole to pole (at least 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// `height` is the full length, caps included; it is raised to 2 x radius when shorter.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A square grid of `subdivisions` x `subdivisions` cells.
    static std::shared_ptr<Mesh> Plane(float size = 10.0f, int subdivisions = 10);
    static std::shared_ptr<Mesh> Quad(Vector2 size = Vector2::One());
};

}  // namespace qv
