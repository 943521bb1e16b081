/*
 * Assembles a hero as a tree of empty joints with primitive meshes hung from them. Build makes the
 * root, then works from the hips outwards, since each Joint call needs its parent first. Joints
 * are given a position and no scale, so bending one moves everything below it without stretching,
 * while each visible size sits on a leaf part. Materials come from PropBuilder's shared cache, so
 * heroes with equal colours share them.
 */
#include "game/assets/HumanoidRig.h"

#include "game/assets/HumanoidPoser.h"
#include "game/assets/PropBuilder.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

Transform* Joint(Transform* parent, const char* name, Vector3 localPosition) {
    GameObject* joint = GameObject::Create(name, parent);
    joint->transform()->SetLocalPosition(localPosition);
    return joint->transform();
}

}  // namespace

GameObject* HumanoidRig::Build(const std::string& name, const HeroLook& look, Vector3 position, float yawDegrees) {
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(position);
    root->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
    const auto suit = PropBuilder::Lit(look.suit, 0.3f);
    const auto accent = PropBuilder::Lit(look.accent, 0.3f);
    const auto skin = PropBuilder::Lit(look.skin);
    const auto band = PropBuilder::Lit(look.band, 0.5f);
    using P = PrimitiveType;

    // This height puts the soles level with the root: 0.95 - 0.06 - 0.43 - 0.42 leaves the boot's
    // centre at 0.04, half of its 0.08 height. A change to a leg length needs a matching change
    // here.
    Transform* hips = Joint(root->transform(), "Hips", {0.0f, 0.95f, 0.0f});
    PropBuilder::Part(hips, "Pelvis", P::Box, {0.0f, 0.0f, 0.0f}, {0.36f, 0.2f, 0.22f}, accent);
    PropBuilder::Part(hips, "Band", P::Box, {0.0f, 0.1f, 0.0f}, {0.38f, 0.07f, 0.24f}, band);
    Transform* spine = Joint(hips, "Spine", {0.0f, 0.12f, 0.0f});
    PropBuilder::Part(spine, "Torso", P::Box, {0.0f, 0.28f, 0.0f}, {0.42f, 0.56f, 0.24f}, suit);
    PropBuilder::Part(spine, "Emblem", P::Box, {0.0f, 0.36f, 0.125f}, {0.16f, 0.16f, 0.02f}, accent);
    Transform* head = Joint(spine, "Head", {0.0f, 0.58f, 0.0f});
    PropBuilder::Part(head, "Neck", P::Cylinder, {0.0f, 0.03f, 0.0f}, {0.1f, 0.05f, 0.1f}, skin);
    PropBuilder::Part(head, "Skull", P::Sphere, {0.0f, 0.17f, 0.0f}, {0.24f, 0.27f, 0.25f}, look.mask ? suit : skin);
    PropBuilder::Part(head, "Face", P::Box, {0.0f, 0.13f, 0.1f}, {0.17f, 0.12f, 0.06f}, skin);
    // The mask's front reaches z 0.135 and the face's 0.13, so the mask stays visible where the
    // two overlap.
    if (look.mask) PropBuilder::Part(head, "Mask", P::Box, {0.0f, 0.2f, 0.115f}, {0.2f, 0.06f, 0.04f}, accent);
    for (int side : {-1, 1}) {
        // Only x is mirrored: -1 places the left limbs at negative x, 1 the right ones at positive
        // x.
        const float s = static_cast<float>(side);
        const bool left = side < 0;
        Transform* upper = Joint(spine, left ? "LeftUpperArm" : "RightUpperArm", {0.27f * s, 0.52f, 0.0f});
        PropBuilder::Part(upper, "Upper", P::Capsule, {0.0f, -0.14f, 0.0f}, {0.12f, 0.16f, 0.12f}, suit);
        Transform* fore = Joint(upper, left ? "LeftForearm" : "RightForearm", {0.0f, -0.3f, 0.0f});
        PropBuilder::Part(fore, "Fore", P::Capsule, {0.0f, -0.13f, 0.0f}, {0.1f, 0.15f, 0.1f}, suit);
        PropBuilder::Part(fore, "Glove", P::Sphere, {0.0f, -0.3f, 0.0f}, {0.11f, 0.11f, 0.11f}, accent);
        Transform* thigh = Joint(hips, left ? "LeftThigh" : "RightThigh", {0.11f * s, -0.06f, 0.0f});
        PropBuilder::Part(thigh, "Thigh", P::Capsule, {0.0f, -0.21f, 0.0f}, {0.15f, 0.23f, 0.15f}, accent);
        Transform* shin = Joint(thigh, left ? "LeftShin" : "RightShin", {0.0f, -0.43f, 0.0f});
        PropBuilder::Part(shin, "Shin", P::Capsule, {0.0f, -0.2f, 0.0f}, {0.12f, 0.22f, 0.12f}, suit);
        PropBuilder::Part(shin, "Boot", P::Box, {0.0f, -0.42f, 0.05f}, {0.12f, 0.08f, 0.24f}, accent);
    }
    // The joint is made even without a cape, so every look has the same set of joints.
    Transform* cape = Joint(spine, "Cape", {0.0f, 0.54f, -0.14f});
    if (look.cape) PropBuilder::Part(cape, "Cloth", P::Box, {0.0f, -0.5f, -0.02f}, {0.5f, 1.0f, 0.03f}, accent);
    GameObject* marker = PropBuilder::Part(root->transform(), "IKMarker", P::Sphere, {0.0f, 1.4f, 0.5f},
                                           {0.12f, 0.12f, 0.12f}, PropBuilder::Glow(Color(0.2f, 1.0f, 0.3f)));
    marker->SetActive(false);
    // Added last, so all joints and the marker exist whenever its Awake runs.
    root->AddComponent<HumanoidPoser>();
    return root;
}

}  // namespace qv
