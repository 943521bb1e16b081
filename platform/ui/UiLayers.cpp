#include "platform/ui/UiLayers.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The grid cell holding coordinate `v`, clamped to [0, cells - 1]; monotonic, so boxes
// that overlap always share a cell.
int CellOf(float v, float origin, int cells) {
    const float cell = std::floor((v - origin) / UiLayers::kCellSize);
    if (!(cell > 0.0f)) return 0;  // also NaN
    return cell >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(cell);
}

}  // namespace

void UiLayers::Build(const std::vector<Triangle>& triangles, std::vector<std::uint32_t>& order,
                     std::vector<Layer>& layers) {
    order.clear();
    layers.clear();
    if (triangles.empty()) return;
    float originX = triangles.front().minX;
    float originY = triangles.front().minY;
    float endX = triangles.front().maxX;
    float endY = triangles.front().maxY;
    for (const Triangle& t : triangles) {
        originX = std::min(originX, t.minX);
        originY = std::min(originY, t.minY);
        endX = std::max(endX, t.maxX);
        endY = std::max(endY, t.maxY);
    }
    if (!std::isfinite(originX)) originX = 0.0f;
    if (!std::isfinite(originY)) originY = 0.0f;
    auto cellsAlong = [](float length) {
        if (!(length > 0.0f)) return 1;
        const float cells = std::floor(length / kCellSize) + 1.0f;
        return cells >= static_cast<float>(kMaxCells) ? kMaxCells : static_cast<int>(cells);
    };
    const int columns = cellsAlong(endX - originX);
    const int rows = cellsAlong(endY - originY);
    const auto cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (m_cells.size() < cellCount) m_cells.resize(cellCount);
    for (std::size_t c = 0; c < cellCount; ++c) m_cells[c].clear();
    m_layerOf.resize(triangles.size());

    // Layer 0 is solid, 1 textured, 2 solid, ... A triangle goes to the lowest layer of its
    // kind that is not below any earlier triangle it overlaps (being of its kind, that layer
    // is above each of the other kind). The grid only finds the candidates; a candidate
    // counts when its box truly overlaps.
    int topLayer = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        const int x0 = CellOf(t.minX, originX, columns);
        const int x1 = std::max(x0, CellOf(t.maxX, originX, columns));
        const int y0 = CellOf(t.minY, originY, rows);
        const int y1 = std::max(y0, CellOf(t.maxY, originY, rows));
        int layer = 0;
        for (int y = y0; y <= y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
            for (int x = x0; x <= x1; ++x) {
                for (const std::uint32_t earlier : m_cells[row + static_cast<std::size_t>(x)]) {
                    const Triangle& e = triangles[earlier];
                    if (e.minX > t.maxX || t.minX > e.maxX || e.minY > t.maxY || t.minY > e.maxY) continue;
                    layer = std::max(layer, m_layerOf[earlier]);
                }
            }
        }
        if ((layer % 2 == 1) != t.textured) ++layer;
        for (int y = y0; y <= y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
            for (int x = x0; x <= x1; ++x)
                m_cells[row + static_cast<std::size_t>(x)].push_back(static_cast<std::uint32_t>(i));
        }
        m_layerOf[i] = layer;
        topLayer = std::max(topLayer, layer);
    }

    // A stable counting sort by layer; empty layers vanish, and the layers of one kind they
    // stood between join into one.
    m_layerStarts.assign(static_cast<std::size_t>(topLayer) + 1, 0);
    for (const int layer : m_layerOf) ++m_layerStarts[static_cast<std::size_t>(layer)];
    std::uint32_t start = 0;
    for (int layer = 0; layer <= topLayer; ++layer) {
        std::uint32_t& slot = m_layerStarts[static_cast<std::size_t>(layer)];
        const std::uint32_t count = slot;
        slot = start;
        if (count == 0) continue;
        const bool textured = layer % 2 == 1;
        if (!layers.empty() && layers.back().textured == textured) {
            layers.back().count += count;
        } else {
            layers.push_back({textured, start, count});
        }
        start += count;
    }
    order.resize(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        order[m_layerStarts[static_cast<std::size_t>(m_layerOf[i])]++] = static_cast<std::uint32_t>(i);
    }
}

}  // namespace qv
