/*
 * Generates the built-in meshes from formulas. The shape methods first replace or raise unusable
 * sizes and counts, then fill a Builder with vertices and clockwise triangles and turn it into a
 * Mesh with Finish. Sphere, capsule and the cylinder's side are described as rows of Ring and
 * share AddRevolved; the cylinder closes its ends with AddCap, while box, plane and quad place
 * their corners directly. Create picks a shape at its default size, and Shared keeps one such mesh
 * per type until the program ends.
 */
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// Collects one mesh. The three vertex arrays grow together in Add, so one index names the same
// vertex in all of them.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    /// Corners in clockwise order as seen from the front.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    // Moves the arrays into the mesh, so a Builder serves for one mesh only.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

float Positive(float value, float fallback, const char* what) {
    // The comparison is false for NaN, so NaN, zero, negative and infinite sizes all end in the
    // warning and the fallback.
    if (value > 0.0f && std::isfinite(value)) return value;
    Log::Warning(std::string("primitive ") + what + " must be above 0; using " + std::to_string(fallback));
    return fallback;
}

/// A grid of rows (top to bottom) by columns (growing angle about +y). Each row has
/// its own height, radius and normal tilt; sphere, capsule and the cylinder's side
/// are all such grids.
struct Ring {
    float y;
    float radius;
    // The normal is given apart from the radius because the two need not follow each other: a
    // cylinder's rows have normalY 0 and normalXZ 1 whatever their radius.
    float normalY;
    float normalXZ;
    float v;
};

void AddRevolved(Builder& b, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    // The extra column repeats the first one's positions with u = 1 instead of 0; without it the
    // last segment would run the whole texture backwards.
    const std::uint32_t columns = static_cast<std::uint32_t>(segments) + 1;
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.0f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(phi);
            const float s = std::sin(phi);
            b.Add({ring.radius * c, ring.y, ring.radius * s},
                  Vector3{ring.normalXZ * c, ring.normalY, ring.normalXZ * s}.Normalized(),
                  {static_cast<float>(j) / static_cast<float>(segments), ring.v});
        }
    }
    // Seen from outside, a larger angle is further right and a later row is lower.
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t topLeft = first + i * columns + j;
            const std::uint32_t bottomLeft = topLeft + columns;
            // Where a row shrinks to a point, as at a sphere's pole, one of the quad's two
            // triangles has practically no area and the other closes the surface.
            b.Quad(topLeft, topLeft + 1, bottomLeft + 1, bottomLeft);
        }
    }
}

// Adds its own rim vertices instead of using the side's, since a cap's normals point straight up
// or down and shared ones would blur the edge in the lighting.
void AddCap(Builder& b, float y, float radius, int segments, bool top) {
    const Vector3 normal = top ? Vector3::Up() : Vector3::Down();
    const std::uint32_t center = b.Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2.0f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        b.Add({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        // From above the angle grows counter-clockwise; from below, clockwise.
        if (top) {
            b.indices.insert(b.indices.end(), {center, first + j + 1, first + j});
        } else {
            b.indices.insert(b.indices.end(), {center, first + j, first + j + 1});
        }
    }
}

// Gives rings + 1 rows from top to bottom, both ends included: the upper half runs from pole to
// equator, the lower from equator to pole. With 2 rings the upper angles are 0, 45 and 90 degrees
// and the lower ones 90, 135 and 180.
std::vector<Ring> HemisphereRings(float radius, float yOffset, int rings, bool upper, float vFrom, float vTo) {
    std::vector<Ring> out;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float theta = (upper ? t : 1.0f + t) * 0.5f * Mathf::kPi;
        const float ny = std::cos(theta);
        const float nxz = std::sin(theta);
        out.push_back({yOffset + radius * ny, radius * nxz, ny, nxz, Mathf::LerpUnclamped(vFrom, vTo, t)});
    }
    return out;
}

}  // namespace

std::shared_ptr<const Mesh> Primitives::Shared(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 6> cache;
    // The enumerator's value is the index, so the array needs a slot for each PrimitiveType.
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) slot = Create(type);
    return slot;
}

std::shared_ptr<Mesh> Primitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    return Box();
}

std::shared_ptr<Mesh> Primitives::Box(Vector3 size) {
    size = {Positive(size.x, 1.0f, "box width"), Positive(size.y, 1.0f, "box height"),
            Positive(size.z, 1.0f, "box depth")};
    Builder b;
    const std::array<Vector3, 6> faceNormals = {Vector3::Back(),  Vector3::Forward(), Vector3::Left(),
                                                Vector3::Right(), Vector3::Up(),      Vector3::Down()};
    for (const Vector3& n : faceNormals) {
        // The face as a viewer in front of it sees it: looking along -n.
        const Vector3 up = (n.y != 0.0f) ? Vector3::Forward() : Vector3::Up();
        // The top and bottom faces take forward as their up, because an up parallel to the normal
        // would give a zero cross product here. For the back face, up (0, 1, 0) and -n (0, 0, 1)
        // give right (1, 0, 0).
        const Vector3 right = Vector3::Cross(up, -n);
        // Finds the corner on a unit cube, then stretches it: the back face's bottom left is
        // (-0.5, -0.5, -0.5), or (-1, -0.5, -0.5) for size (2, 1, 1). The normals lie along the
        // axes, so stretching does not tilt them.
        auto corner = [&](float r, float u) { return Vector3::Scale((n + right * r + up * u) * 0.5f, size); };
        const std::uint32_t bl = b.Add(corner(-1, -1), n, {0, 0});
        const std::uint32_t tl = b.Add(corner(-1, 1), n, {0, 1});
        const std::uint32_t tr = b.Add(corner(1, 1), n, {1, 1});
        const std::uint32_t br = b.Add(corner(1, -1), n, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    radius = Positive(radius, 0.5f, "sphere radius");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> grid;
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float ny = std::cos(theta);
        const float nxz = std::sin(theta);
        // A sphere's unit normal is its position divided by the radius, so the same sine and
        // cosine give both.
        grid.push_back({radius * ny, radius * nxz, ny, nxz, 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    Builder b;
    AddRevolved(b, grid, segments);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int capRings) {
    radius = Positive(radius, 0.5f, "capsule radius");
    // Needs the checked radius, so it comes second. Radius 2 with height 2 is raised to height 4;
    // half is then 0 and the shape is a sphere.
    height = std::max(Positive(height, 2.0f, "capsule height"), 2.0f * radius);
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    const float half = height * 0.5f - radius;
    // Rows: the top cap down to its equator, then the bottom cap from its equator;
    // the band between the two equators is the cylinder part.
    std::vector<Ring> grid = HemisphereRings(radius, half, capRings, true, 1.0f, 0.5f + 0.25f * half / (half + radius));
    // By default half and radius are both 0.5, so the top cap takes v from 1 to 0.625, the band
    // goes on to 0.375 and the bottom cap down to 0. Each cap brings its own equator row, and
    // AddRevolved joins the two into the band.
    const std::vector<Ring> lower =
        HemisphereRings(radius, -half, capRings, false, 0.5f - 0.25f * half / (half + radius), 0.0f);
    grid.insert(grid.end(), lower.begin(), lower.end());
    Builder b;
    AddRevolved(b, grid, segments);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f, "cylinder radius");
    height = Positive(height, 2.0f, "cylinder height");
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    Builder b;
    AddRevolved(b, {{half, radius, 0.0f, 1.0f, 1.0f}, {-half, radius, 0.0f, 1.0f, 0.0f}}, segments);
    AddCap(b, half, radius, segments, true);
    AddCap(b, -half, radius, segments, false);
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Plane(float size, int subdivisions) {
    size = Positive(size, 10.0f, "plane size");
    const int n = std::max(subdivisions, 1);
    const std::uint32_t columns = static_cast<std::uint32_t>(n) + 1;
    Builder b;
    for (int iz = 0; iz <= n; ++iz) {
        for (int ix = 0; ix <= n; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(n);
            const float v = static_cast<float>(iz) / static_cast<float>(n);
            b.Add({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, Vector3::Up(), {u, v});
        }
    }
    // From above, +x is right and +z is up the screen.
    for (std::uint32_t iz = 0; iz < static_cast<std::uint32_t>(n); ++iz) {
        for (std::uint32_t ix = 0; ix < static_cast<std::uint32_t>(n); ++ix) {
            // A side of n cells has n + 1 vertices: with n = 10, the cell at ix 2, iz 1 has vertex
            // 13 at its bottom left and vertex 24 above that.
            const std::uint32_t bottomLeft = iz * columns + ix;
            const std::uint32_t topLeft = bottomLeft + columns;
            b.Quad(topLeft, topLeft + 1, bottomLeft + 1, bottomLeft);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(Vector2 size) {
    size = {Positive(size.x, 1.0f, "quad width"), Positive(size.y, 1.0f, "quad height")};
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    Builder b;
    const Vector3 n = Vector3::Back();
    const std::uint32_t bl = b.Add({-hx, -hy, 0}, n, {0, 0});
    const std::uint32_t tl = b.Add({-hx, hy, 0}, n, {0, 1});
    const std::uint32_t tr = b.Add({hx, hy, 0}, n, {1, 1});
    const std::uint32_t br = b.Add({hx, -hy, 0}, n, {1, 0});
    b.Quad(bl, tl, tr, br);
    return b.Finish("Quad");
}

}  // namespace qv
