#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qv {

/// The weapon panel: one gun at a time with its damage, range and stability bars,
/// paged with the arrows (round from the last to the first and back) and bought with
/// coins. The owned gun on show is the hero's gun in the city ("Gunz"); prices live
/// under "costgunz" + index, seeded once under "firsttimez".
class Qorvan_GunSelection1 : public Component {
public:
    /// Gun models; index = gun number.
    std::vector<Ref<GameObject>> Guns;
    /// Damage, range and stability bars.
    std::vector<Ref<Slider>> specs;
    std::vector<int> Damage;
    std::vector<int> Range;
    std::vector<int> Stability;
    /// Scene prices; reloaded from the store at start.
    std::vector<int> cost;
    std::vector<std::string> gunnames;
    /// Name and price of the gun on show.
    Ref<Text> guntext;
    Ref<Text> guncost;
    Ref<GameObject> selectedgun;
    Ref<GameObject> buybutton;
    /// Shown when the coins fall short of a price.
    Ref<GameObject> nocash;
    Ref<GameObject> mCam;
    std::shared_ptr<AudioClip> buttonSound;
    std::vector<Ref<GameObject>> campos;
    /// The gun on show.
    int i = 0;
    /// Plays `buttonSound`; a source that stays active while panels come and go.
    Ref<AudioSource> clickSource;

    void OnEnable() override;
    void Start() override;

    void gunselected(int index);
    void left();
    void right();
    void buygun();

private:
    void ShowSpecs(int index);
};

}  // namespace qv
