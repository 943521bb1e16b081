#pragma once

namespace qv {

class GameObject;

/// The advert manager's object, made the way the game makes it on its first scene: a
/// root object that survives every scene load, with the house adverts of the game's
/// own heroes and cars. Asking again while a manager is alive gives that one, so a
/// launch never has two.
GameObject* CreateAdvertManager();

}  // namespace qv
