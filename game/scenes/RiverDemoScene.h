#pragma once

namespace qv {

class Scene;

/// "RiverDemo": the river country around the intro's ring, added to the gameplay
/// scene on the intro path while the city is switched off. A sandy island with
/// firm ground under the ring, the river around it, wooded banks on both sides
/// and rocks in the shallows. It places itself round the ring ("Wrestling_Level")
/// when the ring is showing, else round the origin.
class RiverDemoScene {
public:
    static constexpr const char* kName = "RiverDemo";
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
