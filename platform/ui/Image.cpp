/*
 * Guards the fill fraction: NaN leaves the old value in place, because std::clamp would pass it
 * straight through.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Log.h"

namespace qv {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Warning("Image '" + name() + "': fill amount is not a number; kept " + std::to_string(m_fillAmount));
        return;
    }
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace qv
