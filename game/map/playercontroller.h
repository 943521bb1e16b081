#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshPath.h"

namespace qv {

class LineRenderer;

/// The guide line, on the hero: every frame after the updates it asks the walk mesh
/// for the route from the hero to `target` and draws it twice, a metre over the
/// streets (`linerend`, the hero's own line) and on the map layer (`mapline`), 202
/// metres lower and 10 metres south, shifted with the map layer. A route that can't
/// be completed (no mesh yet, a target off the mesh) leaves both lines as they were.
///
/// Without a target it takes the nearest shown child of `markers` (the mission
/// markers) and keeps it until it is hidden; with no marker shown, both lines are
/// cleared, so the line never leads to a marker that is no longer there.
class playercontroller : public Component {
public:
    /// metres the map line lies below the hero's route
    static constexpr float kMapDrop = 202.0f;
    /// metres the map line is moved south
    static constexpr float kMapSouth = 10.0f;
    static constexpr float kLineWidth = 1.0f;
    static constexpr float kMapLineWidth = 7.0f;

    Ref<LineRenderer> linerend;
    Ref<LineRenderer> mapline;
    Ref<GameObject> target;
    NavMeshPath path;

    /// Parent of the mission markers the line leads to.
    Ref<GameObject> markers;
    /// The map layer, whose x and z are the map's shift from the world.
    Ref<GameObject> mapPlane;

    void Start() override;
    void LateUpdate() override;
    /// The map line is not on the hero: it is cleared while the hero is hidden.
    void OnDisable() override;

private:
    void PickTarget();
    void ClearLines();
};

}  // namespace qv
