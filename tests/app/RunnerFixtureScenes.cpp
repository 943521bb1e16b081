/*
 * Builds small scenes for script tests, with results a script can read back: a status line, a
 * label, a pref, a log line or an error. Registration hands the engine one builder per scene name,
 * and a builder runs when its scene is loaded. In the main scene a probe on the player polls input
 * each frame and rewrites the Canvas/Status text, while button handlers change prefs, stop time or
 * quit. Prefs are the shared state: they seed the Play label, and the director reads them to
 * decide whether to throw.
 */
#include "tests/app/RunnerFixtureScenes.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qv::testing_runner {
namespace {

// Reads every kind of input a script can feed and writes what it saw to Canvas/Status.
class InputProbe : public Component {
public:
    void Start() override {
        // BuildFixture creates Status before the player, so this lookup by name finds it whenever
        // Start runs. Without a Status text the pointer stays null, and Update keeps counting but
        // writes nothing.
        GameObject* status = GameObject::Find("Status");
        m_status = status ? status->GetComponent<Text>() : nullptr;
    }

    void Update() override {
        // The counters add up new presses, while the GetButton calls below report the state in
        // this frame: one frame after a tap the line reads jumps=1 jump=up.
        if (TouchControls::GetButtonDown("Jump")) ++m_jumps;
        if (Input::GetKeyDown("space")) ++m_spaces;
        if (Input::GetMouseButtonDown(0)) {
            ++m_presses;
            // Kept until the next press, so the line still shows where the last press landed after
            // the pointer is released.
            m_pressedAt = Input::PointerPosition();
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "jumps=%d jump=%s fire=%s axis=%.2f space=%d presses=%d at=%.0f,%.0f online=%s clock=%s", m_jumps,
                      TouchControls::GetButton("Jump") ? "held" : "up",
                      TouchControls::GetButton("Fire") ? "held" : "up", TouchControls::GetAxis("Horizontal"), m_spaces,
                      m_presses, m_pressedAt.x, m_pressedAt.y, Reachability::IsOnline() ? "yes" : "no",
                      Clock::FormatTicks(Clock::UtcNowTicks(), "yyyy-MM-dd HH:mm:ss").c_str());
        if (m_status) m_status->SetText(line);
    }

private:
    Text* m_status = nullptr;
    int m_jumps = 0;
    int m_spaces = 0;
    int m_presses = 0;
    Vector2 m_pressedAt;
};

// Stands in for a game manager that scripts find by its class; fails on request.
class FixtureDirector : public Component {
public:
    void Update() override {
        // Read anew each frame, so a script can set the pref between two frames and get the error
        // in the next one.
        if (Prefs::GetInt("Explode") == 1) throw std::runtime_error("the director blew up");
    }
};

class SignalRaiser : public Component {
public:
    void Update() override {
        // The equality makes it a single signal: nine updates pass, the tenth raises it, and later
        // ones would only count on.
        if (++m_frames == 10) std::raise(SIGTERM);
    }

private:
    int m_frames = 0;
};

// A 200x100 button whose centre sits `up` pixels above the centre of a 1280x720 screen.
GameObject* MakeButton(const std::string& name, Transform* parent, float up) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = {0.0f, up};
    rect->sizeDelta = {200.0f, 100.0f};
    object->AddComponent<Button>();
    return object;
}

void BuildFixture(Scene&) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* play = MakeButton("Play", canvas->transform(), 0.0f);
    Text* label = GameObject::Create("Label", play->transform())->AddComponent<Text>();
    // Reading a missing pref gives 0 without storing it: the label says "Plays: 0" while a
    // script's `expect pref int Plays` still finds no int stored.
    label->SetText("Plays: " + std::to_string(Prefs::GetInt("Plays")));
    // The handler keeps a plain pointer to the label, which works because the label is a child of
    // the button that owns the handler.
    play->GetComponent<Button>()->onClick += [label] {
        const int plays = Prefs::GetInt("Plays") + 1;
        Prefs::SetInt("Plays", plays);
        label->SetText("Plays: " + std::to_string(plays));
        Log::Info("play pressed");
    };
    MakeButton("Pause", canvas->transform(), 300.0f)->GetComponent<Button>()->onClick +=
        [] { Time::SetTimeScale(0.0f); };
    MakeButton("Locked", canvas->transform(), -300.0f)->GetComponent<Button>()->interactable = false;
    MakeButton("Quit", canvas->transform(), -150.0f)->GetComponent<Button>()->onClick +=
        [] { Platform::QuitApplication(); };
    GameObject::Create("Status", canvas->transform())->AddComponent<Text>();
    // Two siblings share a name so that a path needs an index, as in Canvas/Item[1], to tell them
    // apart.
    GameObject::Create("Item", canvas->transform());
    GameObject::Create("Item", canvas->transform());
    GameObject::Create("", canvas->transform());
    GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
    MakeButton("Secret", hidden->transform(), 0.0f);
    // Only the parent is switched off. Secret is inactive through it, so a script can neither
    // click it nor see it among the listed buttons.
    hidden->SetActive(false);

    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<InputProbe>();
    GameObject::Create("Spawn")->transform()->SetPosition({5.0f, 0.0f, -2.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->SetTag("Enemy");
        enemy->transform()->SetPosition({static_cast<float>(i), 0.0f, 10.0f});
        // Leaves two active enemies out of three, so a count by tag that included inactive ones
        // would give 3 instead of 2.
        if (i == 2) enemy->SetActive(false);
    }
    GameObject::Create("Director")->AddComponent<FixtureDirector>();
}

}  // namespace

void RegisterRunnerFixtureScenes() {
    Engine& engine = Engine::Get();
    engine.RegisterScene("RunnerFixture", BuildFixture);
    engine.RegisterScene("RunnerOther", [](Scene&) { GameObject::Create("Marker"); });
    // Throws after one object exists, so the load fails with the scene partly built.
    engine.RegisterScene("RunnerBroken", [](Scene&) {
        GameObject::Create("HalfBuilt");
        throw std::runtime_error("the level file is missing");
    });
    engine.RegisterScene("RunnerSignal", [](Scene&) { GameObject::Create("Raiser")->AddComponent<SignalRaiser>(); });
}

}  // namespace qv::testing_runner
