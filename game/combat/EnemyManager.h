#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace qv {

class EnemyScript;

/// One member of an enemy group.
struct EnemyStruct {
    Ref<EnemyScript> enemyScript;
    /// May be given a turn and picked as the hero's target; cleared when the fighter dies.
    bool enemyAvailability = true;
};

/// Directs one enemy group: one fighter at a time gets the turn to attack the hero.
///
/// The turn loop, started each time the group is enabled, in passes:
///   1. stop when the group is out of play (its object inactive);
///   2. wait 0.5-1.5 s;
///   3. pick a random available fighter other than the last attacker (the last one
///      again only when it is the only one left; stop when none is left);
///   4. wait while the hero has dashed at it (the whole group holds);
///   5. give it the turn and wait until its wind-up, approach and punch are over;
///   6. send it back, wait 0-0.5 s, and start the next pass.
/// It also answers the hero's combat: random targets, the group's size while it is in
/// play and whether any fighter is winding up.
class EnemyManager : public Component {
public:
    /// The group, in scene order; the order breaks ties of the hero's counter choice.
    std::vector<EnemyStruct> allEnemies;
    /// Scratch list of candidate indexes, rebuilt by every random pick.
    std::vector<int> enemyIndexes;
    /// The director that woke last; a dying fighter clears its own availability here.
    static inline Ref<EnemyManager> instance;
    /// The turn loop last started.
    RoutineHandle AI_Loop_Coroutine;
    /// The last value AliveEnemyCount returned.
    int aliveEnemyCount = 0;

    /// seconds between a retreat order and the next pick (drawn uniformly)
    static constexpr float kRestMin = 0.0f;
    static constexpr float kRestMax = 0.5f;
    /// seconds before each pick (drawn uniformly)
    static constexpr float kPickMin = 0.5f;
    static constexpr float kPickMax = 1.5f;

    void Awake() override;
    void OnEnable() override;

    /// Starts the turn loop with no previous attacker.
    void StartAI();
    /// One pass of the turn loop; `enemy` is the previous attacker (may be empty).
    Routine AI_Loop(Ref<EnemyScript> enemy);
    /// A uniformly random available fighter, or null.
    EnemyScript* RandomEnemy();
    /// A uniformly random available fighter other than `exclude`, or null.
    EnemyScript* RandomEnemyExcludingOne(const EnemyScript* exclude);
    int AvailableEnemyCount() const;
    bool AnEnemyIsPreparingAttack() const;
    /// The group's size while its object is active in the scene, else 0 (dead members count).
    int AliveEnemyCount();
    void SetEnemyAvailiability(const EnemyScript* enemy, bool state);
    /// True when `enemy` is a member of this group.
    bool Holds(const EnemyScript* enemy) const;

private:
    EnemyScript* Pick(const EnemyScript* exclude, bool excluding);
};

}  // namespace qv
