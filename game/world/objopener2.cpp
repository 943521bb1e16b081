/*
 * Runs two distance checks that each reschedule themselves every 2 s: areas from 2 s after the
 * start, paths from 3 s, when wait wakes the traffic root and makes the first path check directly.
 */
#include "game/world/objopener2.h"

#include "platform/core/Transform.h"

namespace qv {

void objopener2::Start() {
    Invoke(&objopener2::DistanceChecker1, kFirstAreaCheck);
    Invoke(&objopener2::wait, kTrafficWake);
}

void objopener2::wait() {
    if (GameObject* root = ai.Get()) root->SetActive(true);
    DistanceChecker();
}

void objopener2::DistanceChecker() {
    const Vector3 here = transform()->position();
    for (const Ref<GameObject>& marker : paths) {
        GameObject* m = marker.Get();
        if (!m) continue;
        dist = Vector3::Distance(here, m->transform()->position());
        // Switching the parent off also deactivates the marker, but its Ref stays in the list, so
        // later checks can measure it and switch the path on again.
        if (Transform* path = m->transform()->parent()) path->gameObject()->SetActive(dist < kPathDistance);
    }
    Invoke(&objopener2::DistanceChecker, kCheckInterval);
}

void objopener2::DistanceChecker1() {
    const Vector3 here = transform()->position();
    for (const Ref<GameObject>& entry : areaz) {
        GameObject* area = entry.Get();
        if (!area) continue;
        dist = Vector3::Distance(here, area->transform()->position());
        area->SetActive(dist < kAreaDistance);
    }
    Invoke(&objopener2::DistanceChecker1, kCheckInterval);
}

}  // namespace qv
