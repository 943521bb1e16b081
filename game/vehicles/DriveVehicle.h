#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class Collider;
class IVehicleDriving;
class Renderer;
class VehicleCamera;

/// The ground hero's way into the cars and bikes of the city, on each ground hero.
///
/// On foot, every frame, it looks for a vehicle whose door handle (`handleTrigger` or
/// `handleTrigger1` of its enterable parts) is within reach of the hero, and shows the
/// get-in button only while there is one. A wrecked vehicle's handles are untagged and
/// no longer count, nor does a vehicle somebody else already drives as the player.
///
/// Getting in (`GetIn`, called by GameControl): the vehicle's driving flag is cleared
/// (which throws a traffic driver out), its traffic status becomes `Player`, the hero is
/// seated and hidden (his mover, colliders and renderers off, his body kinematic; he
/// follows the seat; his input driver sees GameControl::driving and keeps still), the driving camera takes the vehicle
/// and the walking camera is switched off. Getting out (`GetOut`): the hero stands on the ground beside the driver's
/// door (the other door when that side is blocked), everything of his comes back as it was, the cameras swap back and
/// the vehicle is left `EmptyOff`: a car that has been driven stays out of the traffic.
class DriveVehicle : public Component {
public:
    /// metres from the hero's middle within which a door handle can be used
    static constexpr float kReach = 1.6f;
    /// metres above the hero's feet that reach is measured from
    static constexpr float kReachHeight = 1.0f;
    /// metres beside the handle, away from the vehicle, the hero stands after getting out
    static constexpr float kExitStep = 0.6f;

    /// The hero in use: the one enabled most recently.
    static inline Ref<DriveVehicle> ins;

    /// The get-in button, shown while a vehicle is in reach (GameControl's getInVehicle).
    Ref<GameObject> getInButton;
    /// The walking camera's rig, off while driving.
    Ref<GameObject> walkingCamera;
    /// The driving camera, on while driving.
    Ref<VehicleCamera> vehicleCamera;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    /// The root of the nearest vehicle whose handle is in reach, or null.
    GameObject* VehicleInReach() const;
    /// Seats the hero in the vehicle in reach; false (and nothing changes) when none is.
    bool GetIn();
    /// Puts the hero out beside the vehicle; false when he is not in one.
    bool GetOut();
    /// The vehicle the hero sits in, or null.
    GameObject* vehicle() const { return m_vehicle.Get(); }
    /// The hero sits in a vehicle (which may have been destroyed since).
    bool inside() const { return m_inside; }

    /// Where a hero leaving through `handle` of `vehicle` stands: beside the handle,
    /// away from the vehicle, on the ground below (null ground: the handle's height
    /// less `kReachHeight`). False when that spot is inside something solid.
    static bool ExitSpot(const GameObject& vehicle, const GameObject& handle, Vector3& spot);

private:
    /// The enterable parts of `vehicle` that `handle` belongs to, if it can be used.
    IVehicleDriving* UsableHandle(const GameObject& vehicle, const GameObject& handle) const;
    void Seat();
    void HideHero(bool hidden);
    void SwapCameras(bool driving);

    Ref<GameObject> m_vehicle;
    Ref<GameObject> m_seat;
    std::vector<Ref<Component>> m_stopped;
    std::vector<Ref<Collider>> m_colliders;
    std::vector<Ref<Renderer>> m_renderers;
    bool m_wasKinematic = false;
    bool m_inside = false;
};

}  // namespace qv
