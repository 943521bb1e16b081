#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

class Material;

/// The icons on the map layer over what moves or comes and goes in the city: the
/// cars (by tag), the mission markers, fight rings and level targets (the children
/// of their parents), the helicopter (one object). After every frame's updates each
/// shown object gets a flat icon at its x and z, shifted with the map layer and
/// `height` over it; icons of hidden or destroyed objects are hidden and reused.
class MapIcons : public Component {
public:
    enum class Shape { Square, Disc };

    /// One kind of icon and what it marks.
    struct Source {
        std::string name;
        /// Every active object with this tag, when not empty.
        std::string tag;
        /// Every shown child of this object, when set.
        Ref<GameObject> parent;
        /// This object, when set.
        Ref<GameObject> single;
        Color color;
        /// metres across
        float size = 10.0f;
        /// metres along what it marks; 0: as long as it is wide
        float length = 0.0f;
        Shape shape = Shape::Square;
        /// metres over the map layer (later kinds over earlier ones)
        float height = 1.0f;
        /// Icons turn with what they mark (cars).
        bool turns = false;
    };

    std::vector<Source> sources;
    /// The map layer, whose position is the map's shift from the world and its height.
    Ref<GameObject> mapPlane;

    void LateUpdate() override;

    /// Icons shown now for `source` (an index into sources), for tests and the runner.
    int ShownCount(std::size_t source) const;

private:
    struct Pool {
        std::shared_ptr<Material> material;
        std::vector<Ref<GameObject>> icons;
        int shown = 0;
    };
    GameObject* IconFor(std::size_t source, int index);

    std::vector<Pool> m_pools;
    std::vector<GameObject*> m_marked;
};

}  // namespace qv
