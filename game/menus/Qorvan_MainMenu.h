#pragma once
#include <memory>
#include <vector>

#include "game/services/IAdvertManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace qv {

/// The main menu: shows the coin and diamond balances, starts play through hero
/// selection (or straight through a loading panel), starts a mission from its level
/// panel, asks before quitting, closes its language panel by itself 8 s after the
/// menu opens with it showing, and pages through a carousel of offer cards. Its public
/// methods are the screen's button handlers; each plays the click first unless noted.
class Qorvan_MainMenu : public Component {
public:
    /// Seconds after the menu opens with the language panel showing until it closes itself.
    static constexpr float kLanguagePanelSeconds = 8.0f;

    Ref<GameObject> quitp;
    Ref<GameObject> MainMenu;
    Ref<GameObject> levelselection_;
    /// Held for the scene; no menu logic reads them.
    Ref<GameObject> back;
    Ref<GameObject> exit_;
    /// Loading screen shown when a mission is started.
    Ref<GameObject> loadingpanel;
    /// Loading screen shown by direct play.
    Ref<GameObject> loadingpanel2;
    std::shared_ptr<AudioClip> buttonSound;
    /// The camera on the menu's own object, taken when the menu starts.
    Ref<Camera> maincamera;
    /// Held; not read.
    int totalcash = 0;
    Ref<GameObject> Language_Panel;
    /// A loading panel carrying the advert loading-delay component.
    Ref<GameObject> Loading_Ad;
    Ref<Text> Cash_Text;
    Ref<Text> Diamond_Text;
    /// Offer cards of the carousel; paging keeps one visible.
    std::vector<Ref<GameObject>> Offers;
    /// Index of the visible offer card.
    int i = 0;
    /// Held for the scene; no menu logic reads it.
    Ref<GameObject> store;
    /// The advert manager, found when the menu wakes; the menu makes no advert calls itself.
    Ref<IAdvertManager> mediation;

    /// The first menu that woke (set only while empty).
    static Ref<Qorvan_MainMenu> instance;
    /// True once the player left a level for the menu by a result panel's next buttons; no menu logic reads it.
    static bool gameplayback;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play();
    void PlayDirect();
    void Shop();
    void OnView();
    void upgrade();
    void Quit();
    void Yes();
    void No();
    void startmission();
    void Loading_Inter();
    void right();
    void left();
    void Language_Panel_False();
    /// Loads the scene "gameplay" in the background, letting it open once loading reaches 0.9.
    Routine LoadYourAsyncScene();

private:
    void PlayClick();
};

}  // namespace qv
