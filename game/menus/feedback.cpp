/*
 * Lights the stars up to the pressed one, then either closes the panel or offers the confirm
 * button, depending on the rating.
 */
#include "game/menus/feedback.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace qv {

void feedback::HideStars() {
    for (const Ref<Image>& star : stars) {
        if (Image* image = star.Get()) image->SetEnabled(false);
    }
}

void feedback::OnEnable() {
    HideStars();
    if (GameObject* button = ok.Get()) button->SetActive(false);
}

void feedback::starfeedback(int starindex) {
    // Lets a change from 3 stars to 2 put the third one out.
    HideStars();
    // Keeps the loop inside the list: with 5 stars, 7 lights all five and -1 lights none.
    const int lit = std::clamp(starindex, 0, static_cast<int>(stars.size()));
    for (int s = 0; s < lit; ++s) {
        if (Image* image = stars[static_cast<std::size_t>(s)].Get()) image->SetEnabled(true);
    }
    if (starindex >= kReviewStars) {
        Log::Info("Review Given!!!");
        gameObject()->SetActive(false);
    } else if (GameObject* button = ok.Get()) {
        button->SetActive(true);
    }
}

}  // namespace qv
