#pragma once
#include <utility>

#include "game/world/CityLayout.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Sits on the city's root object and keeps its layout, so traffic, missions, the
/// map and spawners can read roads, junctions, blocks and spawn points as data.
class City : public Component {
public:
    const CityLayout& layout() const { return m_layout; }
    void SetLayout(CityLayout layout) { m_layout = std::move(layout); }

    /// Index of the junction nearest to `point` (x and z only), or -1 with no junctions.
    int NearestJunction(const Vector3& point) const;
    /// Index of the spawn point nearest to `point`, or -1 with none.
    int NearestSpawnPoint(const Vector3& point) const;
    /// Index of the block whose rectangle holds `point`, or -1 (on a road, off the city).
    int BlockAt(const Vector3& point) const;

private:
    CityLayout m_layout;
};

}  // namespace qv
