/*
 * Places and assembles the city's pickups from its layout: gold coins, the supply drop with its
 * claim panel, parking bays, and the coin truck with its row of coins. GoldCoinPlaces works out
 * positions only; Build creates the objects, wires their components to the HUD and to one another,
 * and returns them in CityPickups. Nothing here is random, so the same layout gives the same
 * places. Build accepts a null HUD and then leaves out the labels and the claim panel.
 */
#include "game/missions/PickupsBuilder.h"

#include <algorithm>
#include <string>

#include "game/assets/PropBuilder.h"
#include "game/assets/RotorSpin.h"
#include "game/assets/Sounds.h"
#include "game/missions/Pickups.h"
#include "game/world/CityLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

// Upper limits for two of the three groups. With 12 roofs and 10 alleys filled, 8 of the 30 coins
// are left for the quay; any shortfall here goes there too.
constexpr int kRoofCoins = 12;
constexpr int kAlleyCoins = 10;
const Color kGold(1.0f, 0.78f, 0.15f);

// Each footprint is grown by 0.5 first, so a point just outside a wall also counts as inside.
bool InsideAnyBuilding(const CityLayout& layout, float x, float z) {
    return std::any_of(layout.buildings.begin(), layout.buildings.end(),
                       [x, z](const CityBuilding& b) { return b.rect.Grown(0.5f).Contains(x, z); });
}

// Builds the shared look and touch zone but no pickup behaviour. The caller adds that, which lets
// the city's gold coins and the truck's coins use the same shape.
GameObject* Coin(Transform* parent, int index, Vector3 at) {
    GameObject* coin = GameObject::Create("Gold_Coin_" + std::to_string(index), parent);
    coin->transform()->SetPosition(at);
    auto* zone = coin->AddComponent<SphereCollider>();
    // Centred 1 above the given point, the sphere reaches from 0.2 below it to 2.2 above.
    zone->SetRadius(1.2f);
    zone->SetCenter({0.0f, 1.0f, 0.0f});
    zone->SetIsTrigger(true);
    // The turning sits on a holder and the tilt on the disc below it, so the two rotations stay
    // apart. At 120 degrees per second a turn takes 3 s.
    GameObject* spin = GameObject::Create("Spin", coin->transform());
    spin->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    spin->AddComponent<RotorSpin>()->degreesPerSecond = 120.0f;
    GameObject* disc = PropBuilder::Part(spin->transform(), "Disc", PrimitiveType::Cylinder, Vector3::Zero(),
                                         {0.9f, 0.06f, 0.9f}, PropBuilder::Glow(kGold));
    // Stands the flat cylinder on its edge, so it looks like an upright coin.
    disc->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    return coin;
}

// Returns the label, yet the object that starts hidden is the backing panel, its parent. Callers
// have to switch the parent to show or hide the pop-up.
Text* PopUp(GameObject* hud, const char* name, const UiPlace& place, const std::string& text, int size, Color colour) {
    Image* back = UiFactory::Image(hud, name, place, {}, Color(0.05f, 0.04f, 0.0f, 0.75f));
    Text* label = UiFactory::Text(back, "Text", UiPlace::Fill(6.0f), text, size, TextAnchor::MiddleCenter, colour);
    back->gameObject()->SetActive(false);
    return label;
}

}  // namespace

std::vector<Vector3> PickupsBuilder::GoldCoinPlaces(const CityLayout& layout) {
    std::vector<Vector3> places;
    const float street = layout.roadLevel + layout.kerbHeight;
    // Roofs: every few buildings across the city, on the roof's middle.
    const std::size_t step = std::max<std::size_t>(1, layout.buildings.size() / kRoofCoins);
    // The size check is needed because the division rounds down: 130 buildings also give a step of
    // 10, and there would be a 13th pick at 125.
    for (std::size_t i = step / 2; i < layout.buildings.size() && places.size() < kRoofCoins; i += step) {
        const CityBuilding& b = layout.buildings[i];
        places.push_back(b.rect.center(street + b.height));
    }
    // Alleys: halfway between two neighbouring buildings of one block, where no wall stands.
    // Spread over the whole city: every few pairs, in the order the blocks were laid.
    int alleys = 0;
    // Steps half as far as 10 coins would need, since some pairs get rejected. With 120 buildings
    // the stride is 6, giving 20 pairs to try for 10 places.
    const std::size_t stride = std::max<std::size_t>(1, layout.buildings.size() / (2 * kAlleyCoins));
    // Written as i + 1 < size because size() - 1 is unsigned and would wrap round to a huge number
    // for an empty city.
    for (std::size_t i = 0; i + 1 < layout.buildings.size() && alleys < kAlleyCoins; i += stride) {
        const CityBuilding& a = layout.buildings[i];
        const CityBuilding& b = layout.buildings[i + 1];
        // Neighbours in the list can belong to different blocks, and the point between those could
        // lie on a road.
        if (a.block != b.block) continue;
        const Vector3 mid = Vector3::Lerp(a.rect.center(street), b.rect.center(street), 0.5f);
        // The midpoint of two centres can fall inside the larger building, or in a third one, so
        // it is tested against them all.
        if (InsideAnyBuilding(layout, mid.x, mid.z)) continue;
        places.push_back(mid);
        ++alleys;
    }
    // The harbour: spread along the quay, a few metres in from its edge.
    const int harbour = static_cast<int>(Gold_Coins::kTotal) - static_cast<int>(places.size());
    const float quay = layout.harbourMaxX - layout.harbourMinX;
    // A quay no longer than 1 gets no coins, and the list then stays shorter than kTotal.
    for (int i = 0; i < harbour && quay > 1.0f; ++i) {
        // The added half centres each coin in its own share of the quay and keeps it off the ends.
        // Eight coins on a quay 80 long stand at 5, 15 and so on up to 75.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(harbour);
        places.push_back({layout.harbourMinX + t * quay, street, layout.harbourLineZ + 3.0f});
    }
    return places;
}

CityPickups PickupsBuilder::Build(const CityLayout& layout, GameObject* hud, GameObject* getOutButton) {
    CityPickups built;
    GameObject* root = GameObject::Create("Pickups");

    // The gold coins share the "+100" pop-up and the found counter.
    Text* price = nullptr;
    // Both stay null without a HUD; the coins check their references before use and still pay.
    Text* found = nullptr;
    if (hud) {
        price = PopUp(hud, "Gold_Price_Text", UiPlace::At(UiAnchor::Center, {0.0f, 120.0f}, {300.0f, 70.0f}),
                      "+" + std::to_string(Gold_Coins::kReward), 44, kGold);
        // The count stays up once shown, so it is a bare label rather than a pop-up.
        found = UiFactory::Text(hud, "Coin_Found", UiPlace::At(UiAnchor::Center, {0.0f, 60.0f}, {360.0f, 48.0f}), "",
                                28, TextAnchor::MiddleCenter, kGold);
        found->gameObject()->SetActive(false);
    }
    GameObject* coins = GameObject::Create("Gold_Coins", root->transform());
    const std::vector<Vector3> places = GoldCoinPlaces(layout);
    for (std::size_t i = 0; i < places.size(); ++i) {
        GameObject* coin = Coin(coins->transform(), static_cast<int>(i), places[i]);
        auto* gold = coin->AddComponent<Gold_Coins>();
        // The pop-up's backing panel, not its label, so that hiding it removes both.
        if (price) gold->Gold_Price_Text = price->gameObject()->parent();
        gold->Coin_Found = found;
        built.coins.push_back(gold);
    }

    // The supply drop lands on the park or square nearest the middle of the city.
    Vector3 dropAt = layout.bounds.center(layout.roadLevel + layout.kerbHeight);
    // Negative means that no block has been taken yet; real squared distances are never below
    // zero.
    float best = -1.0f;
    for (const CityBlock& block : layout.blocks) {
        if (block.kind == CityBlockKind::Buildings) continue;
        const Vector3 c = block.rect.center(layout.roadLevel + layout.kerbHeight);
        // The city's centre is taken at the block's own height, so only the flat distance counts.
        // Squared values are enough for comparing.
        const float d = (c - layout.bounds.center(c.y)).SqrMagnitude();
        // The strict comparison keeps the earlier block when two are equally near.
        if (best < 0.0f || d < best) {
            best = d;
            dropAt = c + Vector3(6.0f, 0.0f, 6.0f);
        }
    }
    // The spawner has an object of its own, so hiding the crate does not switch the spawner off
    // with it.
    auto* spawner = GameObject::Create("Air_Drop", root->transform())->AddComponent<Air_Drop>();
    GameObject* spot = GameObject::Create("Air_Drop_Spawn_Point", root->transform());
    spot->transform()->SetPosition(dropAt);
    // The spawner copies this spot's position and rotation at every appearance, so moving the spot
    // moves the next drop.
    spawner->Spawn_Point = spot;
    GameObject* crate = GameObject::Create("Air_Drop_Obj", root->transform());
    crate->transform()->SetPosition(dropAt);
    PropBuilder::Part(crate->transform(), "Crate", PrimitiveType::Box, {0.0f, 0.6f, 0.0f}, {1.4f, 1.2f, 1.4f},
                      PropBuilder::Lit(Color(0.35f, 0.45f, 0.2f)));
    PropBuilder::Part(crate->transform(), "Band", PrimitiveType::Box, {0.0f, 0.6f, 0.0f}, {1.45f, 0.2f, 1.45f},
                      PropBuilder::Glow(Color(1.0f, 0.4f, 0.1f)));
    PropBuilder::Part(crate->transform(), "Smoke", PrimitiveType::Cylinder, {0.0f, 8.0f, 0.0f}, {0.3f, 7.0f, 0.3f},
                      PropBuilder::Glow(Color(1.0f, 0.35f, 0.1f)));
    auto* box = crate->AddComponent<BoxCollider>();
    // Reaches 0.8 past the crate on each side, so the player sets it off just before touching the
    // crate.
    box->SetSize({3.0f, 3.0f, 3.0f});
    box->SetCenter({0.0f, 1.5f, 0.0f});
    box->SetIsTrigger(true);
    auto* claim = crate->AddComponent<Air_Drop_Trigger>();
    // Starts hidden; the spawner decides when it first appears.
    crate->SetActive(false);
    spawner->Air_Drop_Obj = crate;
    built.drop = spawner;
    if (hud) {
        // The panel belongs to the HUD rather than the crate, so it stays open when the crate's 10
        // s run out, and CLAIM still pays then.
        Image* panel = UiFactory::Image(hud, "Air_Drop_Reward", UiPlace::Centered({460.0f, 220.0f}), {},
                                        Color(0.04f, 0.06f, 0.1f, 0.92f));
        UiFactory::Text(panel, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -20.0f}, {420.0f, 60.0f}), "SUPPLY DROP", 36,
                        TextAnchor::MiddleCenter, Color(1.0f, 0.6f, 0.2f));
        UiFactory::Text(panel, "Reward", UiPlace::At(UiAnchor::Center, {0.0f, 0.0f}, {420.0f, 50.0f}),
                        "+" + std::to_string(Air_Drop_Trigger::kReward) + " coins", 30, TextAnchor::MiddleCenter,
                        kGold);
        UiFactory::Button(panel, "Claim", UiPlace::At(UiAnchor::Bottom, {0.0f, 20.0f}, {200.0f, 60.0f}), "CLAIM",
                          [target = Ref<Air_Drop_Trigger>(claim)] {
                              if (Air_Drop_Trigger* t = target.Get()) t->AirDrop_Reward();
                          });
        panel->gameObject()->SetActive(false);
        claim->Reward_Panel = panel->gameObject();
    }

    // Parking spots: a marked bay on the pavement beside the first few squares' roads.
    GameObject* spots = GameObject::Create("Parking_Spots", root->transform());
    for (std::size_t i = 0; i < layout.missionSites.size() && i < 3; ++i) {
        const Vector3 at = layout.missionSites[i] + Vector3(-14.0f, 0.0f, 14.0f);
        GameObject* bay = GameObject::Create("Parking_Spot_" + std::to_string(i), spots->transform());
        bay->transform()->SetPosition(at);
        // Must stay the bay's first child, because Parking_triiger hides child 0 when a car
        // arrives.
        GameObject* marker = GameObject::Create("Marker", bay->transform());
        PropBuilder::Part(marker->transform(), "Frame", PrimitiveType::Box, {0.0f, 0.03f, 0.0f}, {3.2f, 0.04f, 5.6f},
                          PropBuilder::Glow(Color(0.2f, 0.6f, 1.0f)));
        // Lies 0.02 higher than the frame and is 0.4 smaller both ways, which leaves a glowing
        // border 0.2 wide all round.
        PropBuilder::Part(marker->transform(), "Bay", PrimitiveType::Box, {0.0f, 0.05f, 0.0f}, {2.8f, 0.04f, 5.2f},
                          PropBuilder::Lit(Color(0.1f, 0.12f, 0.2f)));
        // Goes on the bay, not the marker, since Parking_triiger looks for the box on its own
        // object to switch it off.
        auto* zone = bay->AddComponent<BoxCollider>();
        zone->SetSize({3.0f, 2.0f, 5.4f});
        zone->SetCenter({0.0f, 1.0f, 0.0f});
        zone->SetIsTrigger(true);
        // Car is left unset, so the bay takes the first vehicle that rolls in. All bays share the
        // one get-out button.
        auto* parking = bay->AddComponent<Parking_triiger>();
        parking->Get_Out_Button = getOutButton;
        built.spots.push_back(parking);
    }

    // The coin truck stands at the harbour with its row of coins ahead of it.
    if (layout.harbourMaxX > layout.harbourMinX) {
        // Stands three tenths of the way along the quay, so x = 30 on one running from 0 to 100.
        const Vector3 at{layout.harbourMinX + 0.3f * (layout.harbourMaxX - layout.harbourMinX),
                         layout.roadLevel + layout.kerbHeight, layout.harbourLineZ + 9.0f};
        GameObject* truck = GameObject::Create("Big_Truck", root->transform());
        truck->transform()->SetPosition(at);
        PropBuilder::Part(truck->transform(), "Cab", PrimitiveType::Box, {0.0f, 1.5f, 3.2f}, {2.6f, 2.6f, 2.0f},
                          PropBuilder::Lit(Color(0.8f, 0.2f, 0.1f)));
        PropBuilder::Part(truck->transform(), "Box", PrimitiveType::Box, {0.0f, 1.9f, -1.0f}, {2.7f, 3.2f, 6.0f},
                          PropBuilder::Lit(Color(0.85f, 0.85f, 0.8f)));
        auto* hold = truck->AddComponent<BoxCollider>();
        // Covers the truck from its rear at -4 to 0.8 ahead of the cab's front at 4.2, so the zone
        // meets coins just before the cab does.
        hold->SetSize({3.0f, 3.6f, 9.0f});
        hold->SetCenter({0.0f, 1.8f, 0.5f});
        hold->SetIsTrigger(true);
        built.truck = truck->AddComponent<Big_Truck_Manager>();
        for (int i = 0; i < 6; ++i) {
            GameObject* holder = GameObject::Create("Truck_Coin_" + std::to_string(i), root->transform());
            // The coins stand 10 to 30 ahead of the truck, 4 apart, so the first is clear of the
            // zone, which ends at 5.
            holder->transform()->SetPosition(at + Vector3(0.0f, 0.0f, 10.0f + 4.0f * static_cast<float>(i)));
            GameObject* coin = Coin(holder->transform(), i, holder->transform()->position());
            // The tag and the sound go on the object with the collider, because that is where
            // Big_Truck_Manager looks for both. Without a Gold_Coins component these coins neither
            // pay nor count towards the 30.
            coin->SetTag("coin");
            coin->AddComponent<AudioSource>()->SetClip(Sounds::Coin());
        }
    }
    return built;
}

}  // namespace qv
