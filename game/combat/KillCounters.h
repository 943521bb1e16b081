#pragma once

namespace qv {

/// The kill counters the missions and the wrestling level read. Every death of a
/// damageable body advances them (see DamageManager::Dead), whether or not the
/// mission that reads one is running; each mission resets its own counter when it
/// starts. They are plain integers that outlive scenes.
///
/// A mission class publishes its counter under its own name by binding a static
/// reference to the slot here, e.g.
///     static inline int& kill_Count = KillCounters::fightEnemy;
/// so `FightEnemy_Manager::kill_Count = 0` and the death's `+= 1` touch the same int.
struct KillCounters {
    /// Deaths of every body, whatever it is (the civilian-kill mission).
    static inline int civilians = 0;
    /// Deaths of street fighters: the wrestling level's wrestler count.
    static inline int wrestlers = 0;
    /// Deaths of street fighters: the fight mission.
    static inline int fightEnemy = 0;
    /// Deaths of street fighters: the bomb mission.
    static inline int bombBlast = 0;
    /// Deaths of street fighters: the bank mission.
    static inline int bank = 0;
    /// Deaths of street fighters: the club mission.
    static inline int club = 0;
    /// Deaths of island enemies: the wrestling level's island count.
    static inline int island = 0;

    /// Every counter back to 0 (a fresh run, tests).
    static void ResetAll() { civilians = wrestlers = fightEnemy = bombBlast = bank = club = island = 0; }
};

}  // namespace qv
