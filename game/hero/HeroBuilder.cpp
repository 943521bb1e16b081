/*
 * Assembles the playable hero and what the player sees of it: the grid of touch buttons, the
 * crosshair, the joysticks, the follow camera rig and the components on the hero object itself.
 * BuildControls and BuildFollowCamera come first, because Equip takes their results and wires them
 * into the hero's components. The slot order in Slots is shared state: a button's index in
 * firebuttons is its slot index, and the counters, the jump icon and the laser button are picked
 * by that index. Much of what is built here starts hidden or disabled (rope, kick zone, trail,
 * sparks, crosshair, helicopter buttons) and waits for gameplay code to switch it on.
 */
#include "game/hero/HeroBuilder.h"

#include <utility>

#include "game/assets/HeroAnimatorController.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/combat/AttackTrailController.h"
#include "game/combat/CombatButtons.h"
#include "game/combat/CombatScript.h"
#include "game/combat/DamageManager.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/hero/Enter_Heli.h"
#include "game/hero/FreeLookCam.h"
#include "game/hero/HeroCrosshair.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/hero/ThirdPersonUserControl.h"
#include "game/hero/weapons.h"
#include "game/world/Layers.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

// The two colours tell the groups apart: action slots get the dark one, while the board and leave
// buttons get the green one.
constexpr Color kSlotColor{0.1f, 0.12f, 0.18f, 0.8f};
constexpr Color kBoardColor{0.15f, 0.6f, 0.3f, 0.9f};
// Cells of the slot grid, stepped by size plus gap: 106 across and 90 down. Five columns make the
// grid 5 * 106 - 10 = 520 wide.
constexpr float kButtonWidth = 96.0f;
constexpr float kButtonHeight = 80.0f;
constexpr float kGap = 10.0f;
constexpr int kColumns = 5;
/// The board button sits this far above the middle of the screen, clear of the crosshair.
constexpr float kBoardAboveCentre = 130.0f;
/// The crosshair: its box, the length and width of a tick, the open middle's half width.
constexpr float kCrosshairSize = 44.0f;
// Together these must fit the box above: gap 6 plus tick 12 reaches 18 from the middle, and the
// dark edge adds 1, which stays inside the half size of 22.
constexpr float kCrosshairTick = 12.0f;
constexpr float kCrosshairLine = 3.0f;
constexpr float kCrosshairGap = 6.0f;

// Searches depth first, testing a node before its children, so with duplicate names the first one
// met in child order wins. The root itself can match. Returns null when nothing under the root has
// the name, and callers have to supply a fallback place.
Transform* FindJoint(Transform* root, std::string_view name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (Transform* found = FindJoint(root->GetChild(i), name)) return found;
    }
    // A dead end in this branch only; the caller's loop goes on with the next sibling.
    return nullptr;
}

std::shared_ptr<AnimationClip> RopeSwingClip() {
    static const auto clip = [] {
        auto c = std::make_shared<AnimationClip>("RopeSwing", WrapMode::Loop);
        AnimationCurve sway;
        sway.AddKey(0.0f, -2.0f);
        sway.AddKey(0.8f, 2.0f);
        // The last key repeats the first value, so the loop restarts without a jump.
        sway.AddKey(1.6f, -2.0f);
        c->SetCurve("", AnimatedProperty::LocalPositionX, sway);
        return c;
    }();
    return clip;
}

// A point at the tip of a limb, where the strike trail and the hit sparks sit.
GameObject* LimbTip(GameObject* hero, std::string_view joint, const char* name, Vector3 local) {
    // A skeleton without this joint still gets a tip: it hangs on the hero's root, 1 m up and 0.4
    // m ahead. The `local` offset is dropped in that case, because it is measured from the joint.
    Transform* at = FindJoint(hero->transform(), joint);
    GameObject* tip = GameObject::Create(name, at ? at : hero->transform());
    tip->transform()->SetLocalPosition(at ? local : Vector3(0.0f, 1.0f, 0.4f));
    return tip;
}

// Sparks that burst each time the object is shown.
GameObject* HitSparks(GameObject* tip, const char* name, Color color) {
    GameObject* sparks = GameObject::Create(name, tip->transform());
    PropBuilder::Burst(sparks, 18, 3.0f, 0.3f, 0.08f, color);
    // The burst setup may already have put a renderer on the object, so one is added only if it is
    // absent.
    auto* renderer = sparks->GetComponent<ParticleSystemRenderer>();
    if (!renderer) renderer = sparks->AddComponent<ParticleSystemRenderer>();
    renderer->SetSharedMaterial(PropBuilder::Glow(color));
    // Hidden last, once it is fully set up; showing the object is what sets off the burst.
    sparks->SetActive(false);
    return sparks;
}

// The strike trail: it jumps to the striking limb at each strike (the strike states'
// trail events) and shows that limb's sparks.
void AddStrikeTrail(GameObject* hero, Animator* animator) {
    // The hand offsets run down the forearm to the hand, the foot offsets down the shin and
    // slightly forward to the toes. These four tips must exist before the trail and sparks, which
    // are parented to them.
    GameObject* rightHand = LimbTip(hero, "RightForearm", "RightHandTip", {0.0f, -0.3f, 0.0f});
    GameObject* leftHand = LimbTip(hero, "LeftForearm", "LeftHandTip", {0.0f, -0.3f, 0.0f});
    GameObject* rightFoot = LimbTip(hero, "RightShin", "RightFootTip", {0.0f, -0.42f, 0.08f});
    GameObject* leftFoot = LimbTip(hero, "LeftShin", "LeftFootTip", {0.0f, -0.42f, 0.08f});
    // The right hand is only the starting parent; SetTrailParent is what the strike events call to
    // move the trail.
    GameObject* trailObject = GameObject::Create("StrikeTrail", rightHand->transform());
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetStartWidth(0.14f);
    // Width and alpha both run out to zero at the old end, so the trail tapers away instead of
    // ending in a hard edge.
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Color(1.0f, 0.95f, 0.7f, 0.9f));
    trail->SetEndColor(Color(1.0f, 0.6f, 0.2f, 0.0f));
    trail->SetMinVertexDistance(0.03f);
    trail->SetSharedMaterial(PropBuilder::Glow(Color(1.0f, 0.9f, 0.6f)));
    trailObject->SetActive(false);

    auto* strikes = hero->AddComponent<AttackTrailController>();
    strikes->trail = trail;
    // The order matters to code that indexes this list: hand sparks are entry 0, foot sparks entry
    // 1. Both hang on right-side tips.
    strikes->parts = {HitSparks(rightHand, "HandSparks", Color(1.0f, 0.95f, 0.6f)),
                      HitSparks(rightFoot, "FootSparks", Color(1.0f, 0.8f, 0.4f))};
    strikes->rightHand = rightHand;
    strikes->leftHand = leftHand;
    strikes->rightFoot = rightFoot;
    strikes->leftFoot = leftFoot;
    // The animator keeps the handlers below, so they hold a Ref instead of a raw pointer and check
    // it on each event; once the component is gone the event does nothing.
    const Ref<AttackTrailController> ref(strikes);
    // Pairs each trail event with the number handed to SetTrailParent: 0 for the hand, 2 for the
    // foot, 4 for the left foot. The numbers are not consecutive, so don't replace them with the
    // array index.
    const std::pair<const char*, int> events[] = {{HeroAnimatorController::kTrailHand, 0},
                                                  {HeroAnimatorController::kTrailFoot, 2},
                                                  {HeroAnimatorController::kTrailLeftFoot, 4}};
    for (const auto& [event, type] : events) {
        // `type = type` copies the number into the handler, which runs long after the loop
        // variable is gone.
        animator->BindEvent(event, [ref, type = type] {
            if (AttackTrailController* t = ref.Get()) t->SetTrailParent(type);
        });
    }
}

// Four ticks round an open middle, white on a dark edge so they read on sky and on
// walls alike. It lies under every control of its canvas and takes no pointer.
GameObject* BuildCrosshair(GameObject* canvas) {
    GameObject* crosshair =
        UiFactory::Element(canvas, "Crosshair", UiPlace::Centered({kCrosshairSize, kCrosshairSize}))->gameObject();
    // The first sibling is drawn first, so the buttons already on the canvas stay on top.
    crosshair->transform()->SetSiblingIndex(0);
    // Distance from the middle to a tick's centre: 6 + 12 / 2 = 12, so a tick covers 6 to 18 and
    // leaves the middle open.
    const float reach = kCrosshairGap + kCrosshairTick * 0.5f;
    const std::pair<Vector2, Vector2> ticks[] = {
        {{0.0f, reach}, {kCrosshairLine, kCrosshairTick}},
        {{0.0f, -reach}, {kCrosshairLine, kCrosshairTick}},
        {{reach, 0.0f}, {kCrosshairTick, kCrosshairLine}},
        {{-reach, 0.0f}, {kCrosshairTick, kCrosshairLine}},
    };
    for (const auto& [at, size] : ticks) {
        // Two units larger than the tick in both directions, which shows as a rim of 1 on each
        // side. It is created before the tick so that the tick is drawn over it.
        Image* edge = UiFactory::Image(crosshair, "Edge", UiPlace::Centered(size + Vector2(2.0f, 2.0f), at), {},
                                       Color(0.0f, 0.0f, 0.0f, 0.45f));
        edge->raycastTarget = false;
        Image* tick =
            UiFactory::Image(crosshair, "Tick", UiPlace::Centered(size, at), {}, Color(1.0f, 1.0f, 1.0f, 0.9f));
        tick->raycastTarget = false;
    }
    crosshair->SetActive(false);
    return crosshair;
}

}  // namespace

// Control name and label of the action buttons, in grid order. The position in this list is an
// index used elsewhere: BuildControls puts counters on 0, 2, 7 and 12, weapons::kJumpSlot marks
// the jump button, and Equip takes the first as the laser button. Inserting or reordering entries
// means updating those as well; appending at the end leaves them intact.
const std::vector<HeroBuilder::Slot>& HeroBuilder::Slots() {
    static const std::vector<Slot> slots = {
        {"Laser", "LASER"},    {"Fly", "FLY"},          {"superkick", "KICK"},    {"Jump", ""},
        {"Dock", "WEB"},       {"attack", "PUNCH"},     {"WeaponSwitch", "SWAP"}, {"Rock", "ROCK"},
        {"BlackHole", "HOLE"}, {"WeaponShoot", "FIRE"}, {"gunshoot", "SHOOT"},    {"combo", "COMBO"},
        {"Roll", "ROLL"},      {"carspawn", "CAR"},     {"Shooton", "GUNS"},      {"wleft", "< GUN"},
        {"wright", "GUN >"},
    };
    return slots;
}

// Creates the slot buttons under `buttons`, and the helicopter buttons and crosshair directly
// under `canvas`, so hiding the slot group does not hide those. The returned references are what
// Equip hands to the hero's components.
HeroControls HeroBuilder::BuildControls(GameObject* canvas, GameObject* buttons) {
    HeroControls controls;
    // Icon colours in the order ground, air, wall; the icon starts with the ground colour.
    controls.jumper = {Color(0.3f, 0.75f, 1.0f), Color(1.0f, 0.8f, 0.2f), Color(0.6f, 1.0f, 0.4f)};
    const auto& slots = Slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Fills the grid row by row. Slot 7, for example, is column 2, row 1, and lands at x =
        // 212, y = -90; y is negative because the grid grows down from the top left.
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const UiPlace place = UiPlace::At(
            UiAnchor::TopLeft,
            {static_cast<float>(col) * (kButtonWidth + kGap), -static_cast<float>(row) * (kButtonHeight + kGap)},
            {kButtonWidth, kButtonHeight});
        // The jump button takes no label from the table, since it gets an icon and its own text
        // below.
        const bool jump = i == static_cast<std::size_t>(weapons::kJumpSlot);
        Button* button = UiFactory::TouchButton(buttons, std::string(slots[i].control) + "_Button", place,
                                                slots[i].control, jump ? std::string() : std::string(slots[i].label));
        button->GetComponent<Image>()->color = kSlotColor;
        if (jump) {
            // Child 0 is the icon the hero recolours on the ground, in the air and on a wall.
            UiFactory::Image(button, "Icon", UiPlace::Fill(12.0f), {}, controls.jumper[0]);
            UiFactory::Text(button, "Text", UiPlace::Fill(), "JUMP", 22);
        }
        // Appended once per slot in slot order, which keeps the firebuttons index equal to the
        // slot index.
        controls.firebuttons.emplace_back(button->gameObject());
    }
    // Puts a small counter in the top right corner of a slot's button. It indexes firebuttons
    // without a check, so it may run only after the loop has filled the list, and the slot must
    // exist.
    auto countText = [&](int slot, const char* name) {
        GameObject* button = controls.firebuttons[static_cast<std::size_t>(slot)].Get();
        return Ref<Text>(UiFactory::Text(button, name, UiPlace::At(UiAnchor::TopRight, {-4.0f, -2.0f}, {30.0f, 24.0f}),
                                         "", 18, TextAnchor::MiddleRight, Color(1.0f, 0.9f, 0.4f)));
    };
    // Slots 0, 2, 7 and 12 are Laser, superkick, Rock and Roll.
    controls.laserCount = countText(0, "Count");
    controls.kickCount = countText(2, "Count");
    controls.rockCount = countText(7, "Count");
    controls.rollCount = countText(12, "Count");

    // Plain buttons that a key clicks too, while they show.
    Button* board = UiFactory::KeyButton(canvas, "Enter_Heli_Button",
                                         UiPlace::At(UiAnchor::Right, {-560.0f, kBoardAboveCentre}, {200.0f, 80.0f}),
                                         "EnterHeli", "BOARD", [] {
                                             // The manager is looked up at the click, not when the
                                             // button is built, so the controls can be made before
                                             // it exists; without one the click does nothing.
                                             if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get())
                                                 game->Enter_Heli();
                                         });
    board->GetComponent<Image>()->color = kBoardColor;
    // Hidden until the hero walks into a boarding zone, and since the key clicks the button only
    // while it shows, the key is inactive until then too.
    board->gameObject()->SetActive(false);
    controls.enterHeli = board->gameObject();
    Button* leave = UiFactory::KeyButton(canvas, "Exit_heli_Button",
                                         UiPlace::At(UiAnchor::TopRight, {-130.0f, -16.0f}, {200.0f, 80.0f}),
                                         "ExitHeli", "LEAVE", [] {
                                             if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get())
                                                 game->Exit_Heli();
                                         });
    leave->GetComponent<Image>()->color = kBoardColor;
    // Starts hidden like the board button, as there is nothing to leave yet.
    leave->gameObject()->SetActive(false);
    controls.exitHeli = leave->gameObject();
    controls.crosshair = BuildCrosshair(canvas);
    return controls;
}

// Registers both sticks up front and shows only the walking one. They feed separate axis pairs, so
// crawling input does not arrive as walking input.
void HeroBuilder::RegisterJoysticks(int sortingOrder) {
    TouchControls::SetJoystickSortingOrder(sortingOrder);
    TouchControls::RegisterJoystick("WalkJoystick", "Horizontal", "Vertical");
    TouchControls::RegisterJoystick("CrawlJoystick", "HCrawlJoystick", "VCrawlJoystick");
    TouchControls::ShowJoystick("WalkJoystick");
    TouchControls::HideJoystick("CrawlJoystick");
}

// Builds the chain rig, "Pivot", "Camera". FreeLookCam takes the first child at each level and
// Equip looks up the path "Pivot/Camera", so neither the order nor the names can change alone. The
// rig stays where it is placed until someone calls SetTarget on its FreeLookCam.
GameObject* HeroBuilder::BuildFollowCamera(const std::string& name, Vector3 at, float yawDegrees, bool active) {
    GameObject* rig = GameObject::Create(name);
    rig->transform()->SetPosition(at);
    rig->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
    GameObject* pivot = GameObject::Create("Pivot", rig->transform());
    pivot->transform()->SetLocalPosition(ThirdPersonCharacter::kPivotGround);
    GameObject* cameraObject = GameObject::Create("Camera", pivot->transform());
    cameraObject->SetTag("MainCamera");
    // Matches FreeLookCam's default distance of 4 m, so the view does not jump when the follow
    // code first sets it.
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -4.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFarClipPlane(2500.0f);
    camera->SetFieldOfView(60.0f);
    cameraObject->AddComponent<AudioListener>();
    // Added after the children and the yaw are in place, because its Awake finds the pivot and
    // camera and reads the starting yaw from the rig.
    rig->AddComponent<FreeLookCam>();
    rig->SetActive(active);
    return rig;
}

// The clips are made once; callers get their own copy of the list, but the clips in it are shared.
std::vector<std::shared_ptr<AudioClip>> HeroBuilder::FootstepClips() {
    static const std::vector<std::shared_ptr<AudioClip>> clips = {
        Sounds::Footstep(),
        ClipSynth::NoiseBurst("Footstep2", 0.1f, 0.4f, 0.002f, 0.8f, 12),
        ClipSynth::NoiseBurst("Footstep3", 0.14f, 0.42f, 0.003f, 0.88f, 13),
        ClipSynth::NoiseBurst("Footstep4", 0.11f, 0.38f, 0.002f, 0.83f, 14),
    };
    return clips;
}

// Turns a bare hero model into the playable hero. The skeleton should already be under `hero`,
// because the rope and the strike tips look for its joints and otherwise fall back to fixed places
// on the root. Call it once per hero, as it adds components without looking for existing ones.
// `followRig` may be null.
HeroParts HeroBuilder::Equip(GameObject* hero, const HeroControls& controls, GameObject* followRig) {
    HeroParts parts;
    hero->SetTag(std::string(Tags::kPlayer));
    // FreeLookCam leaves this layer out of its wall check, so the hero's own colliders don't pull
    // the camera in.
    hero->SetLayer(kLayerPlayer);

    auto* capsule = hero->AddComponent<CapsuleCollider>();
    // Height 1.8 centred at 0.9 puts the capsule's bottom exactly at the hero's origin, the feet.
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    // The chest box: its half height minus its centre height is the foot distance on a wall.
    auto* box = hero->AddComponent<BoxCollider>();
    // Spans 0.4 to 1.8 m above the feet. The foot distance is 1.4 / 2 - 1.1 = -0.4, so changing
    // the size or the centre also moves the hero on a wall.
    box->SetSize({0.5f, 1.4f, 0.35f});
    box->SetCenter({0.0f, 1.1f, 0.0f});
    parts.body = hero->AddComponent<Rigidbody>();
    parts.body->SetMass(70.0f);
    // Keeps collisions from tipping the hero over; turning is left to code.
    parts.body->SetConstraints(RigidbodyConstraints::FreezeRotation);

    parts.animator = hero->AddComponent<Animator>();
    // Steps the animation with physics, so animated motion and the rigidbody advance together.
    parts.animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    parts.animator->SetController(HeroAnimatorController::Create(parts.animator));
    auto* audio = hero->AddComponent<AudioSource>();
    audio->SetSpatialBlend(1.0f);

    GameObject* ropeObject = GameObject::Create("Rope", hero->transform());
    auto* rope = ropeObject->AddComponent<LineRenderer>();
    // World space, so the two ends are set as world positions and don't shift with the hero
    // object.
    rope->SetUseWorldSpace(true);
    rope->SetPositionCount(2);
    rope->SetWidth(0.04f, 0.04f);
    rope->SetSharedMaterial(PropBuilder::Glow(Color(0.95f, 0.95f, 1.0f)));
    rope->SetEnabled(false);
    Transform* hand = FindJoint(hero->transform(), "RightForearm");
    GameObject* ropeOrigin = GameObject::Create("RefRopeOrigin", hand ? hand : hero->transform());
    // The offset is the same as that of the right hand's strike tip, so the rope leaves from the
    // hand. Without the joint it starts beside the chest.
    ropeOrigin->transform()->SetLocalPosition(hand ? Vector3(0.0f, -0.3f, 0.0f) : Vector3(0.3f, 1.5f, 0.2f));
    GameObject* ropeEnd = GameObject::Create("RefRopeEnd", hero->transform());
    // The far end hangs 9 m above and 3 m ahead of the hero and moves with it. The sway clip
    // shifts it sideways once the animation is enabled.
    ropeEnd->transform()->SetLocalPosition({0.0f, 9.0f, 3.0f});
    auto* sway = ropeEnd->AddComponent<Animation>();
    sway->AddClip(RopeSwingClip());
    sway->SetEnabled(false);

    GameObject* kick = GameObject::Create("superkick", hero->transform());
    kick->SetLayer(kLayerPlayer);
    // With radius 0.6 the zone covers 0.1 to 1.3 m ahead of the hero and 0.3 to 1.5 m above the
    // feet. Only the collider is switched off; the object stays active.
    kick->transform()->SetLocalPosition({0.0f, 0.9f, 0.7f});
    auto* kickZone = kick->AddComponent<SphereCollider>();
    kickZone->SetRadius(0.6f);
    kickZone->SetIsTrigger(true);
    kickZone->SetEnabled(false);

    auto* character = hero->AddComponent<ThirdPersonCharacter>();
    character->m_GroundCheckDistance = 0.3f;
    character->m_StepInterval = 0.35f;
    character->m_FootstepSounds = FootstepClips();
    character->Rope = rope;
    character->RefRopeOrigin = ropeOrigin;
    character->RefRopeEnd = ropeEnd;
    character->boxCollider = box;
    character->superkick = kick;
    character->SwingSound = Sounds::Whoosh();
    character->totalbtn = static_cast<int>(controls.firebuttons.size());
    if (followRig) {
        // Cam stays unset when there is no rig or when its children are named differently.
        if (Transform* camera = followRig->transform()->Find("Pivot/Camera")) character->Cam = camera->gameObject();
    }
    parts.character = character;
    parts.control = hero->AddComponent<ThirdPersonUserControl>();

    auto* buttons = hero->AddComponent<weapons>();
    buttons->firebuttons = controls.firebuttons;
    buttons->maincam = followRig;
    buttons->localcrosshair = controls.crosshair;
    hero->AddComponent<HeroCrosshair>()->crosshair = controls.crosshair;
    buttons->jumper = controls.jumper;
    buttons->Enter_Heli_Button = controls.enterHeli;
    buttons->Exit_heli_Button = controls.exitHeli;
    buttons->Counter_Txt = controls.laserCount;
    buttons->Kick_Counter_Text = controls.kickCount;
    buttons->Rock_Counter_Text = controls.rockCount;
    buttons->Roll_Counter_Text = controls.rollCount;
    // Slot 0 is Laser. The check matters because front() on an empty list is undefined.
    if (!controls.firebuttons.empty()) buttons->LaserBtn = controls.firebuttons.front();
    parts.buttons = buttons;
    parts.boarding = hero->AddComponent<Enter_Heli>();

    // Close combat and health; the scene hands the hero's health bar to the health
    // component and each fight's group to the combat.
    auto* combat = hero->AddComponent<CombatScript>();
    combat->attackCooldown = 0.8f;
    combat->shakePreset.positionStrength = {0.06f, 0.06f, 0.0f};
    combat->shakePreset.rotationStrength = {1.2f, 1.2f, 0.8f};
    combat->shakePreset.duration = 0.25f;
    combat->shakePreset.frequency = 25.0f;
    combat->shakePreset.shape = ShakeShape::Explosion;
    combat->deathSoundClips = {Sounds::Punch(), Sounds::Kick()};
    hero->AddComponent<CombatButtons>();
    AddStrikeTrail(hero, parts.animator);
    auto* health = hero->AddComponent<DamageManager>();
    // Assigns right to left, so the hero starts at full health with both values equal.
    health->HP = health->maxHP = DamageManager::kHeroHealth;
    return parts;
}

}  // namespace qv
