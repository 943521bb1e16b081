#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Depth of a cell nothing covers: behind the far plane, so everything passes.
constexpr float kOpen = 2.0f;

}  // namespace

void OcclusionBuffer::Begin(const Matrix4x4& viewProj, int width, int height) {
    m_viewProj = viewProj;
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    m_depth.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), kOpen);
    m_finished = false;
}

void OcclusionBuffer::AddOccluder(const std::vector<Vector3>& positions, const std::vector<TriangleList>& lists,
                                  const Matrix4x4& model) {
    const Matrix4x4 mvp = m_viewProj * model;
    m_clip.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3& p = positions[i];
        m_clip[i] = {mvp(0, 0) * p.x + mvp(0, 1) * p.y + mvp(0, 2) * p.z + mvp(0, 3),
                     mvp(1, 0) * p.x + mvp(1, 1) * p.y + mvp(1, 2) * p.z + mvp(1, 3),
                     mvp(2, 0) * p.x + mvp(2, 1) * p.y + mvp(2, 2) * p.z + mvp(2, 3),
                     mvp(3, 0) * p.x + mvp(3, 1) * p.y + mvp(3, 2) * p.z + mvp(3, 3)};
    }
    for (const TriangleList& list : lists) {
        const std::vector<std::uint32_t>& indices = *list.indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] >= m_clip.size() || indices[i + 1] >= m_clip.size() || indices[i + 2] >= m_clip.size()) {
                continue;
            }
            const ClipVertex v[3] = {m_clip[indices[i]], m_clip[indices[i + 1]], m_clip[indices[i + 2]]};
            const std::size_t t = i / 3;
            const bool flagged = list.sharedEdges && t < list.sharedEdges->size();
            DrawClipped(v, flagged ? (*list.sharedEdges)[t] : std::uint8_t{0});
        }
    }
}

void OcclusionBuffer::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t sharedEdges) {
    ClipVertex v[3];
    const Vector3* p[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Vector4 h = m_viewProj * Vector4(p[i]->x, p[i]->y, p[i]->z, 1.0f);
        v[i] = {h.x, h.y, h.z, h.w};
    }
    DrawClipped(v, sharedEdges);
}

std::vector<std::uint8_t> OcclusionBuffer::SharedEdges(const std::vector<std::uint32_t>& indices) {
    const std::size_t triangles = indices.size() / 3;
    std::vector<std::uint8_t> flags(triangles, 0);
    // Every edge by its two vertices, lower index first, with the triangle and side it came from.
    struct Edge {
        std::uint64_t key;
        std::uint32_t triangle;
        std::uint8_t side;
    };
    std::vector<Edge> edges;
    edges.reserve(triangles * 3);
    for (std::size_t t = 0; t < triangles; ++t) {
        for (std::uint8_t side = 0; side < 3; ++side) {
            const std::uint64_t a = indices[t * 3 + side];
            const std::uint64_t b = indices[t * 3 + (side + 1) % 3];
            edges.push_back({std::min(a, b) << 32 | std::max(a, b), static_cast<std::uint32_t>(t), side});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.key < y.key; });
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i;
        while (j < edges.size() && edges[j].key == edges[i].key) ++j;
        if (j - i > 1) {
            for (std::size_t k = i; k < j; ++k)
                flags[edges[k].triangle] |= static_cast<std::uint8_t>(1u << edges[k].side);
        }
        i = j;
    }
    return flags;
}

void OcclusionBuffer::DrawClipped(const ClipVertex* v, std::uint8_t sharedEdges) {
    // Wholly outside one side of the view: nothing to draw.
    auto allOutside = [&](auto&& outside) { return outside(v[0]) && outside(v[1]) && outside(v[2]); };
    if (allOutside([](const ClipVertex& c) { return c.x > c.w; }) ||
        allOutside([](const ClipVertex& c) { return c.x < -c.w; }) ||
        allOutside([](const ClipVertex& c) { return c.y > c.w; }) ||
        allOutside([](const ClipVertex& c) { return c.y < -c.w; }) ||
        allOutside([](const ClipVertex& c) { return c.z > c.w; }) ||
        allOutside([](const ClipVertex& c) { return c.z < -c.w; })) {
        return;
    }
    if (v[0].z >= -v[0].w && v[1].z >= -v[1].w && v[2].z >= -v[2].w) {
        Rasterize(v[0], v[1], v[2], sharedEdges);
        return;
    }
    // Cut at the near plane (z = -w); what is left is a triangle or a quad. Each kept edge
    // keeps its shared flag; the cut itself is an outline.
    ClipVertex out[4];
    bool outShared[4] = {};
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& a = v[i];
        const ClipVertex& b = v[(i + 1) % 3];
        const bool shared = (sharedEdges >> i) & 1u;
        const float da = a.z + a.w;
        const float db = b.z + b.w;
        if (da >= 0.0f) {
            out[n] = a;
            outShared[n++] = shared;
        }
        if ((da >= 0.0f) != (db >= 0.0f) && n < 4) {
            const float t = da / (da - db);
            out[n] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
            // Leaving the view the next edge runs along the cut; coming back it runs on along edge i.
            outShared[n++] = da < 0.0f && shared;
        }
    }
    // A fan from the first corner: the diagonals inside the polygon are shared.
    for (int i = 1; i + 1 < n; ++i) {
        const bool first = i == 1 ? outShared[0] : true;
        const bool last = i + 1 == n - 1 ? outShared[n - 1] : true;
        const auto flags = static_cast<std::uint8_t>((first ? 1u : 0u) | (outShared[i] ? 2u : 0u) | (last ? 4u : 0u));
        Rasterize(out[0], out[i], out[i + 1], flags);
    }
}

void OcclusionBuffer::Rasterize(const ClipVertex& ca, const ClipVertex& cb, const ClipVertex& cc,
                                std::uint8_t sharedEdges) {
    if (ca.w <= 1e-6f || cb.w <= 1e-6f || cc.w <= 1e-6f) return;
    struct P {
        float x, y, z;
    };
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    auto screen = [&](const ClipVertex& c) {
        const float inv = 1.0f / c.w;
        return P{(c.x * inv * 0.5f + 0.5f) * w, (c.y * inv * 0.5f + 0.5f) * h, c.z * inv};
    };
    const P a = screen(ca), b0 = screen(cb), c0 = screen(cc);
    const float signedArea = (b0.x - a.x) * (c0.y - a.y) - (c0.x - a.x) * (b0.y - a.y);
    // Fronts are clockwise on screen (y up), which is a negative area; the rest faces away.
    if (!(signedArea < 0.0f)) return;
    // Walked the other way round the inside is on the left of every edge: a, c, b.
    const P b = c0, c = b0;
    const float area = -signedArea;
    const float dzdx = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / area;
    const float dzdy = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / area;
    // The farthest depth of the plane anywhere in a cell, not just at its centre.
    const float cellSlack = 0.5f * (std::fabs(dzdx) + std::fabs(dzdy));
    const float maxZ = std::max({a.z, b.z, c.z});
    // Edges a-b, b-c, c-a here are the triangle's ca, bc, ab. On an outline edge the whole
    // cell must be inside, so the test moves in by half a cell's reach across the edge.
    struct Edge {
        P p, q;
        float inset;
    };
    auto makeEdge = [](const P& p, const P& q, bool shared) {
        return Edge{p, q, shared ? 0.0f : 0.5f * (std::fabs(q.x - p.x) + std::fabs(q.y - p.y))};
    };
    const Edge edges[3] = {makeEdge(a, b, (sharedEdges >> 2) & 1u), makeEdge(b, c, (sharedEdges >> 1) & 1u),
                           makeEdge(c, a, sharedEdges & 1u)};
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float* row = m_depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            bool inside = true;
            for (const Edge& e : edges) {
                const float value = (e.q.x - e.p.x) * (py - e.p.y) - (e.q.y - e.p.y) * (px - e.p.x);
                if (value < e.inset) {
                    inside = false;
                    break;
                }
            }
            if (!inside) continue;
            const float z = std::min(a.z + dzdx * (px - a.x) + dzdy * (py - a.y) + cellSlack, maxZ);
            if (z < row[x]) row[x] = z;
        }
    }
}

void OcclusionBuffer::Finish() { m_finished = true; }

bool OcclusionBuffer::IsVisible(const Vector3& center, const Vector3& extents) const {
    if (!m_finished) return true;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, minZ = 1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(center.x + ((i & 1) ? extents.x : -extents.x),
                             center.y + ((i & 2) ? extents.y : -extents.y),
                             center.z + ((i & 4) ? extents.z : -extents.z));
        const Vector4 c = m_viewProj * Vector4(corner.x, corner.y, corner.z, 1.0f);
        // Reaching behind the near plane: it is around the camera, so call it seen.
        if (c.w <= 1e-6f || c.z < -c.w) return true;
        const float inv = 1.0f / c.w;
        const float sx = (c.x * inv * 0.5f + 0.5f) * static_cast<float>(m_width);
        const float sy = (c.y * inv * 0.5f + 0.5f) * static_cast<float>(m_height);
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
        minZ = std::min(minZ, c.z * inv);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::floor(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::floor(maxY)));
    if (x0 > x1 || y0 > y1) return true;
    for (int y = y0; y <= y1; ++y) {
        const float* row = m_depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        for (int x = x0; x <= x1; ++x) {
            if (row[x] >= minZ) return true;
        }
    }
    return false;
}

int OcclusionBuffer::coveredCells() const {
    return static_cast<int>(std::count_if(m_depth.begin(), m_depth.end(), [](float d) { return d < kOpen; }));
}

}  // namespace qv
