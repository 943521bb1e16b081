#include "game/vehicles/VehicleDriver.h"

#include <array>

#include "game/assets/HumanoidRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace qv {
namespace {

// Everyday clothes for the city's drivers: no masks, no capes.
const std::array<HeroLook, 4> kLooks = {{
    {{0.2f, 0.3f, 0.55f}, {0.15f, 0.15f, 0.18f}, {0.85f, 0.66f, 0.5f}, false, false, {0.3f, 0.2f, 0.1f}},
    {{0.7f, 0.7f, 0.68f}, {0.25f, 0.2f, 0.15f}, {0.55f, 0.38f, 0.26f}, false, false, {0.1f, 0.1f, 0.1f}},
    {{0.55f, 0.15f, 0.15f}, {0.2f, 0.22f, 0.3f}, {0.95f, 0.78f, 0.62f}, false, false, {0.4f, 0.3f, 0.2f}},
    {{0.15f, 0.4f, 0.25f}, {0.3f, 0.3f, 0.3f}, {0.4f, 0.28f, 0.2f}, false, false, {0.2f, 0.2f, 0.2f}},
}};

constexpr float kScale = 0.85f;

struct Limb {
    const char* joint;
    Vector3 centre;
    float radius;
    float height;
};

constexpr std::array<Limb, 11> kLimbs = {{
    {"Hips", {0.0f, 0.0f, 0.0f}, 0.16f, 0.36f},
    {"Spine", {0.0f, 0.28f, 0.0f}, 0.18f, 0.56f},
    {"Head", {0.0f, 0.17f, 0.0f}, 0.13f, 0.27f},
    {"LeftUpperArm", {0.0f, -0.14f, 0.0f}, 0.06f, 0.3f},
    {"RightUpperArm", {0.0f, -0.14f, 0.0f}, 0.06f, 0.3f},
    {"LeftForearm", {0.0f, -0.15f, 0.0f}, 0.05f, 0.32f},
    {"RightForearm", {0.0f, -0.15f, 0.0f}, 0.05f, 0.32f},
    {"LeftThigh", {0.0f, -0.21f, 0.0f}, 0.08f, 0.45f},
    {"RightThigh", {0.0f, -0.21f, 0.0f}, 0.08f, 0.45f},
    {"LeftShin", {0.0f, -0.2f, 0.0f}, 0.06f, 0.44f},
    {"RightShin", {0.0f, -0.2f, 0.0f}, 0.06f, 0.44f},
}};

void Pose(GameObject* root, const char* joint, Vector3 euler) {
    if (GameObject* j = root->FindInHierarchy(joint)) j->transform()->SetLocalEulerAngles(euler);
}

}  // namespace

GameObject* VehicleDriver::Seat(Transform* sitPoint, const std::string& name, int look, bool riding) {
    const HeroLook& clothes = kLooks[static_cast<std::size_t>(look) % kLooks.size()];
    GameObject* driver = HumanoidRig::Build(name, clothes, {0.0f, 0.0f, 0.0f}, 0.0f);
    driver->transform()->SetParent(sitPoint, false);
    // The rig stands on its feet with the hips 0.95 up: bring the hips down onto the
    // seat, a little smaller than the hero so that a head clears the lowest roof.
    driver->transform()->SetLocalScale({kScale, kScale, kScale});
    driver->transform()->SetLocalPosition({0.0f, -0.95f * kScale, 0.0f});
    driver->transform()->SetLocalRotation(Quaternion::Identity());
    // Seated: thighs forward, shins down again, hands forward onto the wheel or bars.
    const float thigh = riding ? -70.0f : -85.0f;
    const float spread = riding ? 14.0f : 4.0f;
    Pose(driver, "LeftThigh", {thigh, 0.0f, -spread});
    Pose(driver, "RightThigh", {thigh, 0.0f, spread});
    Pose(driver, "LeftShin", {riding ? 55.0f : 80.0f, 0.0f, 0.0f});
    Pose(driver, "RightShin", {riding ? 55.0f : 80.0f, 0.0f, 0.0f});
    Pose(driver, "LeftUpperArm", {-55.0f, 0.0f, -8.0f});
    Pose(driver, "RightUpperArm", {-55.0f, 0.0f, 8.0f});
    Pose(driver, "LeftForearm", {-25.0f, 0.0f, 0.0f});
    Pose(driver, "RightForearm", {-25.0f, 0.0f, 0.0f});
    if (riding) Pose(driver, "Spine", {20.0f, 0.0f, 0.0f});

    // One body for the whole driver, its shape the limbs: thrown out, it falls as one.
    auto* body = driver->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(70.0f);
    for (const Limb& limb : kLimbs) {
        GameObject* joint = driver->FindInHierarchy(limb.joint);
        if (!joint) continue;
        auto* shape = joint->AddComponent<CapsuleCollider>();
        shape->SetCenter(limb.centre);
        shape->SetRadius(limb.radius);
        shape->SetHeight(limb.height);
        shape->SetEnabled(false);
    }
    auto* voice = driver->AddComponent<AudioSource>();
    voice->SetPlayOnAwake(false);
    voice->SetSpatialBlend(1.0f);
    return driver;
}

}  // namespace qv
