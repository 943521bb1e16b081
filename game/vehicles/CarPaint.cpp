/*
 * Turns a car's chosen colours into text in Prefs and back. Store and Stored meet on the name that
 * Key makes, and Apply puts what Stored finds onto a built car's materials.
 */
#include "game/vehicles/CarPaint.h"

#include "game/core/ProgressKeys.h"
#include "game/vehicles/CarModel.h"
#include "platform/render/Material.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {

std::string CarPaint::Key(Target target, int car) {
    return std::string(target == Target::Body ? ProgressKeys::kCarBody : ProgressKeys::kCarRims) + std::to_string(car);
}

std::optional<Color> CarPaint::Stored(Target target, int car) {
    const std::string key = Key(target, car);
    const std::string text = Prefs::GetString(key);
    if (text.empty()) return std::nullopt;
    const std::optional<Color32> parsed = Color32::FromHex(text);
    if (!parsed) {
        Log::Warning("car paint '" + key + "' is not a colour (\"" + text +
                     "\"); showing the factory paint until the car is painted again");
        return std::nullopt;
    }
    Color color = parsed->ToColor();
    // Any alpha in the stored text is ignored, so paint reads back opaque.
    color.a = 1.0f;
    return color;
}

void CarPaint::Store(Target target, int car, Color color) {
    color.a = 1.0f;
    const std::string hex = color.ToColor32().ToHex();
    const std::string key = Key(target, car);
    // Compared as text after rounding to 8 bits, so a change too small to survive that writes
    // nothing.
    if (Prefs::GetString(key) != hex) Prefs::SetString(key, hex);
}

void CarPaint::Apply(const CarParts& parts, int car) {
    if (parts.bodyMat) {
        // With nothing stored, the material keeps the colour it was built with.
        if (const auto body = Stored(Target::Body, car)) parts.bodyMat->SetColor(*body);
    }
    if (parts.ringMat) {
        if (const auto rims = Stored(Target::Rims, car)) parts.ringMat->SetColor(*rims);
    }
}

}  // namespace qv
