#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

/// How the game's components reach the peers they talk to (the interfaces of the
/// `*Peers.h` headers and the advert manager's). Every such lookup goes through one of
/// the functions below, never through a bare GetComponent or static pointer: each
/// call site, once compiled in, records its seam (who looks, for which peer, where)
/// before the game starts, whether or not it has run yet. A test walks the recorded
/// seams over the built gameplay scene and names every one whose peer is missing, so
/// a seam can't sit dead and skipped in silence.
namespace qv {

/// Where a component looks for a peer.
enum class PeerWhere {
    /// On its own object; every component of that kind needs the peer beside it.
    Own,
    /// On its own object, where only some kinds of object carry one (the health of a
    /// fighter finds the fighter's behaviour, the health of a wall nothing).
    OwnForSome,
    /// On another object it meets or is given while playing (a struck car, the
    /// flying hero, a camera rig), or anywhere in the loaded scenes.
    Elsewhere,
    /// Through the peer's static pointer, which the peer sets when it wakes.
    Published,
};

/// One way a component reaches a peer.
struct PeerSeam {
    std::type_index consumer;
    std::type_index peer;
    PeerWhere where;
    bool (*isConsumer)(const Component&);
    bool (*isPeer)(const Component&);
    /// For a published peer: its static pointer holds a live peer now.
    bool (*published)();

    /// "Consumer -> Peer", with the class names as written in the code.
    std::string Name() const;
};

/// Every seam compiled into the program, in no particular order, each once.
class PeerSeams {
public:
    static const std::vector<PeerSeam>& All();
    /// Records a seam (again is fine); true, so that it can initialise a constant.
    static bool Add(const PeerSeam& seam);
    /// A class name without its namespace.
    static std::string ClassName(std::type_index type);
};

namespace peer_detail {

template <typename T>
bool IsA(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
}

template <auto& Slot>
bool Live() {
    return Slot.Get() != nullptr;
}

/// Initialised before the game starts for each seam some call site names.
template <typename Consumer, typename Peer, PeerWhere Where, bool (*Published)() = nullptr>
inline const bool kSeam = PeerSeams::Add({typeid(Consumer), typeid(Peer), Where, &IsA<Consumer>, &IsA<Peer>,
                                          Published});

template <auto& Slot>
using SlotPeer = std::remove_pointer_t<decltype(Slot.Get())>;

}  // namespace peer_detail

/// The lookups. `Consumer` is the looking component's class, taken from `self`; code
/// that is not a component names the class it serves explicitly.
namespace Peers {

/// The peer beside `self`, which every such component needs.
template <typename Peer, typename Consumer>
Peer* Own(const Consumer* self) {
    (void)peer_detail::kSeam<Consumer, Peer, PeerWhere::Own>;
    return self->template GetComponent<Peer>();
}

/// The peer beside `self`, which only some objects of that kind carry.
template <typename Peer, typename Consumer>
Peer* OwnForSome(const Consumer* self) {
    (void)peer_detail::kSeam<Consumer, Peer, PeerWhere::OwnForSome>;
    return self->template GetComponent<Peer>();
}

/// The peer on `object`; null for no object.
template <typename Peer, typename Consumer>
Peer* On(const Consumer*, const GameObject* object) {
    (void)peer_detail::kSeam<Consumer, Peer, PeerWhere::Elsewhere>;
    return object ? object->GetComponent<Peer>() : nullptr;
}

/// Every such peer on `object`.
template <typename Peer, typename Consumer>
std::vector<Peer*> AllOn(const Consumer*, const GameObject* object) {
    (void)peer_detail::kSeam<Consumer, Peer, PeerWhere::Elsewhere>;
    return object ? object->GetComponents<Peer>() : std::vector<Peer*>{};
}

/// The peer on `object` or below it; null for no object.
template <typename Peer, typename Consumer>
Peer* InChildren(const Consumer*, const GameObject* object, bool includeInactive) {
    (void)peer_detail::kSeam<Consumer, Peer, PeerWhere::Elsewhere>;
    return object ? object->GetComponentInChildren<Peer>(includeInactive) : nullptr;
}

/// The first active peer in the loaded scenes.
template <typename Peer, typename Consumer>
Peer* Anywhere(const Consumer*) {
    (void)peer_detail::kSeam<Consumer, Peer, PeerWhere::Elsewhere>;
    return Engine::Get().FindObjectOfType<Peer>();
}

/// The peer in its static pointer `Slot` (such as `IHeroButtons::ins`), or null.
template <auto& Slot, typename Consumer>
peer_detail::SlotPeer<Slot>* Published(const Consumer*) {
    (void)peer_detail::kSeam<Consumer, peer_detail::SlotPeer<Slot>, PeerWhere::Published, &peer_detail::Live<Slot>>;
    return Slot.Get();
}

/// The same, for code that serves `Consumer` without being one.
template <auto& Slot, typename Consumer>
peer_detail::SlotPeer<Slot>* Published() {
    return Published<Slot>(static_cast<const Consumer*>(nullptr));
}

}  // namespace Peers

}  // namespace qv
