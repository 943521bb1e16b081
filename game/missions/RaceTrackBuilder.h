#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

class GameObject;
class TrackManager;
struct CityLayout;

/// The city's lit race track: neon gates round a loop of streets, the lap clock and
/// best lap on the HUD, and the track line through the gates.
namespace RaceTrackBuilder {

/// The gates' places, in driving order: the middle of each road of the loop round the
/// two-by-two blocks nearest `near` (at least eight when the city has such a loop).
std::vector<Vector3> GatePlaces(const CityLayout& layout, Vector3 near);

/// Builds "TrackManager" with a gate at each place, facing the next; its labels go on
/// `hud` when given. Returns the track (active).
TrackManager* Build(const std::vector<Vector3>& gates, GameObject* hud);

}  // namespace RaceTrackBuilder

}  // namespace qv
