/*
 * Chooses a marker to lead to and redraws the route to it as one line in the world and one on the
 * map copy. LateUpdate settles the target first, then has the walk mesh fill the path member, and
 * last writes the same corners to both lines with different offsets. Either line may be missing
 * without affecting the other.
 */
#include "game/map/playercontroller.h"

#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/LineRenderer.h"

namespace qv {

void playercontroller::Start() {
    linerend = GetComponent<LineRenderer>();
    if (LineRenderer* line = linerend.Get()) {
        line->SetWidth(kLineWidth, kLineWidth);
        line->SetPositionCount(0);
    }
    if (LineRenderer* line = mapline.Get()) {
        line->SetWidth(kMapLineWidth, kMapLineWidth);
        line->SetPositionCount(0);
    }
    path = NavMeshPath{};
}

void playercontroller::PickTarget() {
    const GameObject* current = target.Get();
    // A target that is still shown is kept even when another marker is nearer, so the route
    // doesn't jump between markers as the hero moves.
    if (current && current->activeInHierarchy()) return;
    target = nullptr;
    const GameObject* parent = markers.Get();
    if (!parent) return;
    const Vector3 from = transform()->position();
    float best = 0.0f;
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* marker = parent->GetChild(i);
        if (!marker->activeInHierarchy()) continue;
        Vector3 d = marker->transform()->position() - from;
        d.y = 0.0f;
        const float distance = d.SqrMagnitude();
        // An empty target marks the first candidate, so the starting value of best is never
        // compared. On a tie the earlier child stays.
        if (!target || distance < best) {
            target = marker;
            best = distance;
        }
    }
}

void playercontroller::ClearLines() {
    if (LineRenderer* line = linerend.Get()) line->SetPositionCount(0);
    if (LineRenderer* line = mapline.Get()) line->SetPositionCount(0);
}

void playercontroller::OnDisable() {
    if (LineRenderer* line = mapline.Get()) line->SetPositionCount(0);
}

void playercontroller::LateUpdate() {
    // Without a markers parent, a target set from outside is left alone, even when it is hidden.
    if (markers) PickTarget();
    const GameObject* goal = target.Get();
    if (!goal) {
        ClearLines();
        return;
    }
    // Asking for a route while the walk mesh is still being built would wait for the
    // build and freeze the game: until it has landed the lines stay as they are.
    if (NavMesh::IsBuilding() || !NavMesh::IsBuilt()) return;
    const Vector3 from = transform()->position();
    NavMesh::CalculatePath(from, goal->transform()->position(), NavMesh::kAllAreas, path);
    if (path.status != NavMeshPathStatus::PathComplete) return;

    LineRenderer* world = linerend.Get();
    LineRenderer* map = mapline.Get();
    const int corners = static_cast<int>(path.corners.size());
    Vector3 shift;
    if (const GameObject* plane = mapPlane.Get()) {
        shift = plane->transform()->position();
        // The height is dropped because kMapDrop already lowers the line; keeping it would lower
        // the line twice.
        shift.y = 0.0f;
    }
    if (world) {
        world->SetPositionCount(corners);
        if (corners > 0) world->SetPosition(0, from);
    }
    if (map) {
        map->SetPositionCount(corners);
        if (corners > 0) map->SetPosition(0, from + shift - Vector3(0.0f, kMapDrop, 0.0f));
    }
    if (corners < 2) return;
    for (int k = 1; k < corners; ++k) {
        const Vector3& c = path.corners[static_cast<std::size_t>(k)];
        if (world) world->SetPosition(k, {c.x, c.y + 1.0f, c.z});
        // With a shift of (10, 0, 20), the corner (100, 2, 50) is drawn at y 3 in the world and at
        // (110, -199, 60) on the map.
        if (map) map->SetPosition(k, Vector3(c.x, c.y + 1.0f - kMapDrop, c.z - kMapSouth) + shift);
    }
}

}  // namespace qv
