#pragma once
#include <string>

#include "game/menus/HeroSelectionScene.h"
#include "game/menus/Qorvan_GunSelection.h"
#include "game/menus/Qorvan_GunSelection1.h"
#include "game/menus/Qorvan_MainPlayerSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// The real hero garage scene on an in-memory store: open it (after setting the store
/// up), step a frame so the screen starts, then press its buttons or call its handlers.
class HeroGarage : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Log::SetEcho(false);
        HeroSelectionScene::Register();
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    /// Builds `scene` and runs the first frame, in which the screen starts.
    void Open(std::string_view scene = HeroSelectionScene::kName) {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(scene));
        GameObject* root = GameObject::Find("Qorvan_MainPlayerSelection");
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<Qorvan_MainPlayerSelection>();
        ASSERT_NE(screen, nullptr);
        Frames(1);
    }
    /// Opens hero `hero`'s gear panel the way the player does, and lets it start.
    Qorvan_GunSelection* OpenGear(int hero) {
        screen->Hero_Selected(hero);
        screen->Customize();
        Frames(1);
        return screen->Hero_Selection_Panel[static_cast<std::size_t>(hero)]->GetComponent<Qorvan_GunSelection>();
    }
    Qorvan_GunSelection1* OpenWeapons() {
        Click("Qorvan_MainPlayerSelection/Browse/Weapons");
        Frames(1);
        return Find("Qorvan_MainPlayerSelection/Weapon_Panel")->GetComponent<Qorvan_GunSelection1>();
    }
    /// Clicks the button at `path` from the scene root; fails the test when it can't be pressed.
    static void Click(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        Button* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->Click()) << path << " can't be pressed now";
    }
    static GameObject* Find(const std::string& path) {
        const std::size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* found = root->transform()->Find(path.substr(slash + 1));
        return found ? found->gameObject() : nullptr;
    }
    static bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    int ActiveHero() const {
        int shown = -1;
        for (std::size_t k = 0; k < screen->Hero.size(); ++k) {
            if (screen->Hero[k]->activeSelf()) {
                if (shown >= 0) return -2;
                shown = static_cast<int>(k);
            }
        }
        return shown;
    }

    Qorvan_MainPlayerSelection* screen = nullptr;
};

}  // namespace qv::test
