/*
 * Delivers a pause or resume in two passes, gathering references to the components and then
 * calling each hook, so hooks can change the object list without disturbing the walk.
 */
#include "app/runner/ApplicationPause.h"

#include <exception>
#include <vector>

#include "platform/core/Engine.h"

namespace qv {

void ApplicationPause::Notify(bool paused) {
    // Collected first: a hook may create or destroy objects.
    std::vector<Ref<Component>> components;
    Engine::Get().ForEachObject(
        [&](GameObject& object) {
            for (const auto& c : object.components()) components.emplace_back(c.get());
        },
        true);
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // A hook called earlier in this loop may have destroyed it.
        if (!c) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& ex) {
            Engine::Get().ReportError(c, "OnApplicationPause", ex.what());
        }
    }
}

}  // namespace qv
