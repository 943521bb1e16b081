#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace qv {

/// The one-to-five star rating panel. Four or five stars count as a review given and
/// close the panel; fewer light that many stars and show the confirm button.
class feedback : public Component {
public:
    /// Stars at which a rating closes the panel.
    static constexpr int kReviewStars = 4;

    /// The star images, from the first star.
    std::vector<Ref<Image>> stars;
    /// The confirm button.
    Ref<GameObject> ok;

    void OnEnable() override;
    /// Bound to the star buttons with 1 to 5.
    void starfeedback(int starindex);

private:
    void HideStars();
};

}  // namespace qv
