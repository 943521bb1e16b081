/*
 * Derives world poses from stored local ones on demand and moves objects between parents in the
 * scene tree. Setters turn a world value into the parent's space, store it and call MarkChanged,
 * which flags the whole subtree stale; world readers go through UpdateWorld, which brings stale
 * ancestors up to date first. All transforms share one counter for change stamps and one list of
 * watched transforms that changed, which TakeWatchedChanges hands over and empties. The tree
 * itself is owned through the child and root lists of GameObject and Scene, so reparenting and
 * reordering move owning pointers between or within those lists.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace qv {
namespace {
// Shared by all transforms, so a later change anywhere gets a higher stamp; the first is 1, and 0
// means never marked.
std::uint64_t g_changeCounter = 0;
// Holds plain pointers without owning them. Each transform's m_inChangedList mirrors its
// membership here, and the two must change together.
std::vector<Transform*> g_watchedChanges;
}  // namespace

Transform::~Transform() {
    // A listed transform must leave before it dies, or the next take would hand out a dangling
    // pointer. A vector already taken by a caller is not updated here.
    if (m_inChangedList) std::erase(g_watchedChanges, this);
}

void Transform::MarkChanged() {
    // There is no early return for an already stale transform: its cache would not need one more
    // visit, but the stamps must still advance and watched descendants must still be listed. Each
    // write therefore costs a walk over the whole subtree.
    m_worldDirty = true;
    m_changeStamp = ++g_changeCounter;
    if (m_watches > 0 && !m_inChangedList) {
        m_inChangedList = true;
        g_watchedChanges.push_back(this);
    }
    for (const auto& child : m_gameObject->m_children) child->m_transform.MarkChanged();
}

void Transform::AddWatch() { ++m_watches; }

void Transform::RemoveWatch() {
    // A surplus call at zero is ignored. With two watches the first call leaves 1 and returns; the
    // second reaches 0 and drops a pending entry, so that change is no longer reported.
    if (m_watches == 0 || --m_watches > 0 || !m_inChangedList) return;
    m_inChangedList = false;
    std::erase(g_watchedChanges, this);
}

void Transform::TakeWatchedChanges(std::vector<Transform*>& out) {
    out.clear();
    // Swapping after the clear gives the caller's old buffer to the shared list, so its capacity
    // is reused.
    out.swap(g_watchedChanges);
    // Without this reset a taken transform would count as still listed and never be added again.
    for (Transform* t : out) t->m_inChangedList = false;
}

void Transform::UpdateWorld() const {
    if (!m_worldDirty) return;
    if (const GameObject* p = m_gameObject->m_parent) {
        const Transform& pt = p->m_transform;
        // Recursion ends at the first ancestor that is up to date, or at the root. A clean
        // transform thus has clean ancestors, which the early return above relies on.
        pt.UpdateWorld();
        m_localToWorld = pt.m_localToWorld * Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        // Composed from quaternions rather than read out of the matrix, which also carries scale;
        // normalizing stops rounding errors from growing down a deep chain.
        m_worldRotation = (pt.m_worldRotation * m_localRotation).Normalized();
        m_worldPosition = pt.m_localToWorld.MultiplyPoint3x4(m_localPosition);
    } else {
        m_localToWorld = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        m_worldRotation = m_localRotation;
        m_worldPosition = m_localPosition;
    }
    m_worldDirty = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return m_worldPosition;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}

// The reference points at the cache, so its contents change with a later update; copy the matrix
// to keep a pose.
const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

// With a parent at (10, 0, 0), unrotated and scaled by 2, the world point (12, 0, 0) is stored as
// local (1, 0, 0).
void Transform::SetPosition(const Vector3& p) {
    if (const GameObject* parentObj = m_gameObject->m_parent) {
        m_localPosition = parentObj->m_transform.InverseTransformPoint(p);
    } else {
        m_localPosition = p;
    }
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& q) {
    if (const GameObject* parentObj = m_gameObject->m_parent) {
        // World rotation is parent times local, so the parent's inverse goes on the left to leave
        // the local part.
        m_localRotation = (parentObj->m_transform.rotation().Inverse() * q).Normalized();
    } else {
        m_localRotation = q.Normalized();
    }
    MarkChanged();
}

// Sets both parts before one MarkChanged, so the subtree is walked once and gets one stamp for the
// move.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (const GameObject* parentObj = m_gameObject->m_parent) {
        m_localPosition = parentObj->m_transform.InverseTransformPoint(p);
        m_localRotation = (parentObj->m_transform.rotation().Inverse() * q).Normalized();
    } else {
        m_localPosition = p;
        m_localRotation = q.Normalized();
    }
    MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    for (const GameObject* p = m_gameObject->m_parent; p; p = p->m_parent)
        s = Vector3::Scale(s, p->m_transform.m_localScale);
    return s;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // TransformDirection leaves out scale, so a delta of length 1 moves one world unit even on
        // an object scaled by 5.
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // swapping the operands would swap the two modes.
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // The arm from the pivot is taken before anything is written; turning arm and object by the
    // same rotation keeps the same side facing the pivot.
    const Vector3 offset = position() - point;
    SetPositionAndRotation(point + q * offset, q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = m_gameObject->m_parent;
    return p ? &p->m_transform : nullptr;
}

Transform* Transform::root() const {
    GameObject* o = m_gameObject;
    while (o->m_parent) o = o->m_parent;
    return &o->m_transform;
}

int Transform::childCount() const { return m_gameObject->childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = m_gameObject->GetChild(index);
    return c ? &c->m_transform : nullptr;
}

// Each path part is matched against direct children only, and the first match wins without
// backtracking: "Arm/Hand" looks for "Hand" under the first "Arm" alone. Inactive objects are
// found too.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = m_gameObject;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->m_children) {
            if (c->name() == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves the start object and gives nullptr rather than this transform.
    return current == m_gameObject ? nullptr : const_cast<Transform*>(&current->m_transform);
}

int Transform::GetSiblingIndex() const {
    const GameObject* o = m_gameObject;
    // A root's siblings are the roots of its scene, so an object without a parent needs a scene
    // here.
    const auto& list = o->m_parent ? o->m_parent->m_children : o->m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == o) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* o = m_gameObject;
    auto& list = o->m_parent ? o->m_parent->m_children : o->m_scene->m_roots;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is the final place, counted after removal: moving A to 2 in A B C D gives B C A D,
    // and 9 is clamped to 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // Ownership leaves the list before the erase, which would otherwise destroy the object.
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

// Counts a transform as a child of itself, which lets SetParent refuse self-parenting with the
// same test.
bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* o = m_gameObject; o; o = o->m_parent) {
        if (o == other.m_gameObject) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = m_gameObject;
    GameObject* target = newParent ? newParent->m_gameObject : nullptr;
    if (target == self->m_parent) return;
    if (target && newParent->IsChildOf(*this)) return;  // would make a loop

    // Read before relinking, because afterwards the parent chain would give a different world
    // pose.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self->m_activeInHierarchy;

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> owned;
    auto& oldList = self->m_parent ? self->m_parent->m_children : self->m_scene->m_roots;
    auto it = std::find_if(oldList.begin(), oldList.end(),
                           [self](const std::unique_ptr<GameObject>& p) { return p.get() == self; });
    if (it == oldList.end()) return;
    owned = std::move(*it);
    oldList.erase(it);

    self->m_parent = target;
    Scene* scene = target ? target->m_scene : self->m_scene;
    // Descendants carry their own scene pointer, so the whole subtree is updated; an object made a
    // root stays in its current scene.
    std::function<void(GameObject*)> setScene = [&](GameObject* o) {
        o->m_scene = scene;
        for (auto& c : o->m_children) setScene(c.get());
    };
    setScene(self);
    if (target) {
        target->m_children.push_back(std::move(owned));
    } else {
        scene->m_roots.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        if (target) {
            const Transform& pt = target->m_transform;
            m_localPosition = pt.InverseTransformPoint(worldPos);
            m_localRotation = (pt.rotation().Inverse() * worldRot).Normalized();
            const Vector3 ps = pt.lossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. A zero parent scale cannot
            // be divided out, so the world value is kept as it is.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            m_localScale = Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    MarkChanged();
    // Follows the relinking, since the flag depends on the new parent; the engine then gets the
    // state saved before the move, which this call may overwrite.
    self->RefreshActiveInHierarchy(target ? target->m_activeInHierarchy : true);
    Engine::Get().OnActiveChanged(self, wasActive);
}

// Each SetParent call removes the last child, which ends the loop. Children A B C join the scene's
// roots as C B A, with their world poses kept.
void Transform::DetachChildren() {
    while (!m_gameObject->m_children.empty()) m_gameObject->m_children.back()->m_transform.SetParent(nullptr, true);
}

}  // namespace qv
