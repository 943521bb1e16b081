/*
 * Turns raw pointer presses, moves, releases and wheel steps into handler calls on UI objects. A
 * hit test walks the overlay canvases from the top-most down, and the object found is the start of
 * a climb through its parents to the nearest one that handles each kind of event. A press stores
 * those targets per pointer id, and later moves, releases and cancels act on the stored targets
 * instead of searching again, except that a release also checks what lies under it to decide the
 * click. Handlers may call back into this code, so state is stored or erased before they run.
 */
#include "platform/ui/UiEventSystem.h"

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRuntime.h"
#include "platform/ui/UiScreen.h"

namespace qv {
namespace {

struct PointerState {
    // Tells apart two presses that use the same pointer id; see StillHeld.
    std::uint64_t serial = 0;
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
    bool dragging = false;
    // Cleared when a drag begins on an object other than the click target, and on cancel.
    bool eligibleForClick = true;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Vector2 screenSize;
};

// Holds only presses that hit an element, so a pointer that went down on empty screen has no entry
// and its moves and release are ignored.
std::map<int, PointerState> g_pointers;
std::uint64_t g_nextSerial = 1;

// Image and Text count only while enabled with raycastTarget set, but a Selectable counts even
// when disabled, so it still covers what is below. One component that does not count leaves the
// others on the object to decide.
bool IsHitTarget(const GameObject& o) {
    for (const auto& owned : o.components()) {
        const Component* c = owned.get();
        if (const auto* image = dynamic_cast<const Image*>(c)) {
            if (image->enabled() && image->raycastTarget) return true;
        } else if (const auto* text = dynamic_cast<const Text*>(c)) {
            if (text->enabled() && text->raycastTarget) return true;
        } else if (dynamic_cast<const Selectable*>(c)) {
            return true;
        } else if (c->enabled() &&
                   (dynamic_cast<const IPointerDownHandler*>(c) || dynamic_cast<const IPointerUpHandler*>(c) ||
                    dynamic_cast<const IPointerClickHandler*>(c) || dynamic_cast<const IBeginDragHandler*>(c) ||
                    dynamic_cast<const IDragHandler*>(c) || dynamic_cast<const IEndDragHandler*>(c) ||
                    dynamic_cast<const IScrollHandler*>(c))) {
            return true;
        }
    }
    return false;
}

// Top-most first: later children before earlier ones, children before their parent.
void CollectHits(GameObject& o, const LayoutFrame& frame, std::optional<Rect> clip, Vector2 point, bool firstOnly,
                 std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    const Rect rect = frame.ScreenRect();
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
        // Nested masks narrow each other: spans of 0..100 and 50..200 leave 50..100. The clip is
        // passed by value, so a mask affects its own subtree and not its siblings.
        clip = clip ? Rect::Intersect(*clip, rect) : rect;
    }
    // Children are tested even when the point is outside this rect, because they may extend past
    // it; only a mask cuts them off.
    for (int i = o.childCount() - 1; i >= 0; --i) {
        GameObject& child = *o.GetChild(i);
        CollectHits(child, RectTransform::ChildFrame(frame, child), clip, point, firstOnly, out);
        if (firstOnly && !out.empty()) return;
    }
    if (rect.Contains(point) && (!clip || clip->Contains(point)) && IsHitTarget(o)) out.push_back(&o);
}

std::vector<GameObject*> Hits(Vector2 point, float w, float h, bool firstOnly) {
    std::vector<GameObject*> out;
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        CollectHits(*canvas->gameObject(), canvas->RootFrame(w, h), std::nullopt, point, firstOnly, out);
        if (firstOnly && !out.empty()) break;
    }
    return out;
}

// Keeps overwriting the result on the way up, so with nested canvases the outermost wins. Null
// when there is no canvas above, in which case FindHandler climbs to the top of the hierarchy.
const GameObject* RootCanvasObject(const GameObject* o) {
    const GameObject* root = nullptr;
    for (; o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) root = o;
    }
    return root;
}

template <typename Handler>
bool HasHandler(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The nearest object from `from` upwards with an active handler, the root canvas object included.
// Null when there is none, which Send accepts.
template <typename Handler>
GameObject* FindHandler(GameObject* from) {
    const GameObject* root = RootCanvasObject(from);
    for (GameObject* o = from; o; o = o->parent()) {
        if (HasHandler<Handler>(*o)) return o;
        if (o == root) break;
    }
    return nullptr;
}

// A throwing handler is reported like a throwing hook; the pointer keeps working.
template <typename Handler, typename Call>
void Send(GameObject* target, std::string_view hook, Call call) {
    if (!target) return;
    // Collected before any call, since a handler may add or remove components and upset a loop
    // over the live list. Each one is checked again just before its turn, as an earlier handler
    // may have destroyed or disabled it.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<Handler*>(c));
        } catch (const std::exception& ex) {
            Engine::Get().ReportError(c, hook, ex.what());
        } catch (...) {
            Engine::Get().ReportError(c, hook, "unknown exception");
        }
    }
}

// Handlers may cancel or replace the pointer they are handling.
bool StillHeld(int pointerId, std::uint64_t serial) {
    // The id alone is not enough: if a handler cancels pointer 0 with serial 5 and presses it
    // again, the entry exists but has serial 6, and the old event must stop.
    const auto it = g_pointers.find(pointerId);
    return it != g_pointers.end() && it->second.serial == serial;
}

PointerEventData MakeData(int pointerId, const PointerState& s, Vector2 position, Vector2 delta) {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.delta = delta;
    data.pressPosition = s.pressPosition;
    data.screenSize = s.screenSize;
    return data;
}

// Up to the pressed element and end of drag; the click is the caller's business.
void Release(const PointerState& s, PointerEventData& data, GameObject* clickAtUp) {
    // Up goes before click because Selectable::OnPointerUp records the release that TakeRelease
    // then consumes.
    Send<IPointerUpHandler>(s.press.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the same click target at press and release. The reference is read again here,
    // after the up handlers have run.
    if (s.eligibleForClick && s.click && clickAtUp == s.click.Get()) {
        Send<IPointerClickHandler>(s.click.Get(), "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (s.dragging) {
        Send<IEndDragHandler>(s.drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

}  // namespace

GameObject* UiEventSystem::Raycast(Vector2 screenPoint, float screenWidth, float screenHeight) {
    const std::vector<GameObject*> hits = Hits(screenPoint, screenWidth, screenHeight, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> UiEventSystem::ElementsAt(Vector2 screenPoint, float screenWidth, float screenHeight) {
    return Hits(screenPoint, screenWidth, screenHeight, false);
}

namespace {
// Counts every press, including those that hit no element.
std::uint64_t g_pointerDowns = 0;
}  // namespace

std::uint64_t UiEventSystem::PointerDowns() { return g_pointerDowns; }

bool UiEventSystem::PointerDown(int pointerId, Vector2 screenPoint, float screenWidth, float screenHeight) {
    UiRuntime::Ensure();
    ++g_pointerDowns;
    // Set before any handler runs, since elements such as ScrollRect measure at the current
    // UiScreen size.
    UiScreen::SetSize(screenWidth, screenHeight);
    // A second down for a held id means we missed its release: drop the old press first.
    if (g_pointers.count(pointerId)) PointerCancel(pointerId);
    GameObject* hit = Raycast(screenPoint, screenWidth, screenHeight);
    // The result tells whether the UI was hit, not whether a handler took the press: an image
    // without handlers still gives true.
    if (!hit) return false;

    PointerState s;
    s.serial = g_nextSerial++;
    s.press = FindHandler<IPointerDownHandler>(hit);
    s.click = FindHandler<IPointerClickHandler>(hit);
    // Chosen by IDragHandler alone; begin and end drag calls go to this same object.
    s.drag = FindHandler<IDragHandler>(hit);
    s.pressPosition = screenPoint;
    s.lastPosition = screenPoint;
    s.screenSize = {screenWidth, screenHeight};
    // Stored before the handlers run so that they can query or cancel this pointer. The local copy
    // stays usable if they erase the entry.
    g_pointers[pointerId] = s;

    PointerEventData data = MakeData(pointerId, s, screenPoint, Vector2::Zero());
    Send<IPointerDownHandler>(s.press.Get(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    return true;
}

void UiEventSystem::PointerMove(int pointerId, Vector2 screenPoint, float screenWidth, float screenHeight) {
    UiScreen::SetSize(screenWidth, screenHeight);
    const auto it = g_pointers.find(pointerId);
    if (it == g_pointers.end()) return;
    PointerState& s = it->second;
    const Vector2 delta = screenPoint - s.lastPosition;
    // Updated even while the drag waits for its threshold, so the first OnDrag carries only the
    // latest step. Pressed at x = 100, moved to 103 below the threshold and then to 120 beyond it,
    // the delta is 17, not 20; pressPosition gives the full distance.
    s.lastPosition = screenPoint;
    s.screenSize = {screenWidth, screenHeight};
    if (!s.drag) return;

    GameObject* takenFrom = nullptr;
    const bool beginning = !s.dragging;
    if (beginning) {
        // Only a drag that would take the pointer from another pressed element waits for the threshold.
        const bool immediate = !s.press || s.drag == s.press;
        if (!immediate && Vector2::Distance(screenPoint, s.pressPosition) < kDragThreshold) return;
        s.dragging = true;
        if (!immediate) {
            takenFrom = s.press.Get();
            // The old element gets its up call below, and clearing this keeps Release from sending
            // it a second one.
            s.press = nullptr;
        }
        // An object that handles both click and drag can still be clicked after being dragged.
        if (s.click != s.drag) s.eligibleForClick = false;
    }
    // Handlers may erase the map entry, which would leave `s` dangling, so only this copy is used
    // from here on.
    const PointerState snapshot = s;
    PointerEventData data = MakeData(pointerId, snapshot, screenPoint, delta);
    if (takenFrom) {
        Send<IPointerUpHandler>(takenFrom, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (!StillHeld(pointerId, snapshot.serial)) return;
    }
    if (beginning) {
        Send<IBeginDragHandler>(snapshot.drag.Get(), "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (!StillHeld(pointerId, snapshot.serial)) return;
    }
    Send<IDragHandler>(snapshot.drag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiEventSystem::PointerUp(int pointerId, Vector2 screenPoint, float screenWidth, float screenHeight) {
    UiScreen::SetSize(screenWidth, screenHeight);
    const auto it = g_pointers.find(pointerId);
    if (it == g_pointers.end()) return;
    PointerState s = it->second;
    // Erased first, so handlers see the pointer as up and a new press they start with the same id
    // is not lost.
    g_pointers.erase(it);
    s.screenSize = {screenWidth, screenHeight};
    // What is under the pointer now decides the click, before any handler changes the screen.
    GameObject* hit = Raycast(screenPoint, screenWidth, screenHeight);
    GameObject* clickAtUp = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    PointerEventData data = MakeData(pointerId, s, screenPoint, screenPoint - s.lastPosition);
    Release(s, data, clickAtUp);
}

void UiEventSystem::PointerCancel(int pointerId) {
    const auto it = g_pointers.find(pointerId);
    if (it == g_pointers.end()) return;
    PointerState s = it->second;
    g_pointers.erase(it);
    // Held elements still get their up and end drag calls, at the last known position, so that
    // nothing stays pressed; only the click is withheld.
    s.eligibleForClick = false;
    PointerEventData data = MakeData(pointerId, s, s.lastPosition, Vector2::Zero());
    Release(s, data, nullptr);
}

// Needs no held pointer and leaves the stored presses alone. Returns true when an element was hit,
// even if nothing there handles scrolling.
bool UiEventSystem::Scroll(Vector2 screenPoint, Vector2 scrollDelta, float screenWidth, float screenHeight) {
    UiRuntime::Ensure();
    UiScreen::SetSize(screenWidth, screenHeight);
    GameObject* hit = Raycast(screenPoint, screenWidth, screenHeight);
    if (!hit) return false;
    PointerEventData data;
    data.position = screenPoint;
    data.screenSize = {screenWidth, screenHeight};
    data.scrollDelta = scrollDelta;
    Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data); });
    return true;
}

bool UiEventSystem::IsPointerDown(int pointerId) { return g_pointers.count(pointerId) > 0; }

// Null also once a drag has taken the pointer from the pressed element, though IsPointerDown still
// gives true.
GameObject* UiEventSystem::PressedObject(int pointerId) {
    const auto it = g_pointers.find(pointerId);
    return it == g_pointers.end() ? nullptr : it->second.press.Get();
}

// Forgets the presses without calling any handler. The serial counter keeps running, so an event
// still being delivered cannot mistake a later press for its own.
void UiEventSystem::Reset() { g_pointers.clear(); }

}  // namespace qv
