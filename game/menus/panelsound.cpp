/*
 * Deactivates the whole music object, not just its source; nothing here switches it back on.
 */
#include "game/menus/panelsound.h"

#include "platform/audio/AudioSource.h"

namespace qv {

void panelsound::OnEnable() {
    if (GameObject* music = gamesound.Get()) music->SetActive(false);
    if (AudioSource* source = GetComponent<AudioSource>()) source->SetEnabled(true);
}

}  // namespace qv
