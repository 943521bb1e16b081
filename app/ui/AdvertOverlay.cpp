/*
 * Paints the adverts over the game with ImGui shapes and text. Each draw asks the mediation SDK
 * what is on show, then lays out the banner and rectangle views first and a full-screen advert
 * last, so that one covers them. Positions and the scale come from AdvertLayout, fonts and the
 * draw list from UiDrawer. Nothing is kept between draws and no input is read here: the countdown,
 * reward and closable state are only displayed. ImGui paints in call order, so the order of the
 * shapes decides what hides what.
 */
#include "app/ui/AdvertOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/runner/AdvertLayout.h"
#include "app/ui/UiDrawer.h"
#include "platform/services/AdMediationSdk.h"

namespace qv {
namespace {

ImU32 Rgba(const Color& c, float alpha = 1.0f, float lift = 0.0f) {
    auto channel = [&](float v) { return std::clamp(v + (1.0f - v) * lift, 0.0f, 1.0f); };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(channel(c.r), channel(c.g), channel(c.b), alpha));
}

ImU32 Gray(float v, float alpha = 1.0f) { return ImGui::ColorConvertFloat4ToU32(ImVec4(v, v, v, alpha)); }

// The huge maximum width and the zero wrap width keep the text on one line, so the result is its
// natural extent at `size`.
ImVec2 TextSize(ImFont* font, float size, const std::string& text) {
    return font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
}

// Text that fits `maxWidth`, shrunk when needed.
void FitText(ImDrawList* dl, ImFont* font, float size, ImVec2 at, float maxWidth, ImU32 color, const std::string& text,
             bool centred) {
    // `at.y` is the top of the text; `at.x` is its middle when `centred`, else its left edge.
    ImVec2 extent = TextSize(font, size, text);
    // Text 400 wide at size 30 with room for 300 is drawn at 30 * 300 / 400 = 22.5. It is measured
    // again because centring needs the shrunk width. Empty text measures zero and must stay out of
    // the division.
    if (extent.x > maxWidth && extent.x > 0.0f) {
        size *= maxWidth / extent.x;
        extent = TextSize(font, size, text);
    }
    if (centred) at.x -= extent.x * 0.5f;
    dl->AddText(font, size, at, color, text.c_str());
}

// A car side-on or a hero standing, in the advert's colour, filling `box`.
void Picture(ImDrawList* dl, const HouseAdvert& advert, Rect box) {
    const ImU32 body = Rgba(advert.accent);
    const ImU32 light = Rgba(advert.accent, 1.0f, 0.45f);
    const ImU32 dark = Gray(0.08f);
    if (advert.car) {
        // The car keeps its proportions and is centred in the box. The 2.2 limit bounds its height
        // too, as 2.2 * 0.45 is 0.99 of the box height: a 300 by 100 box gives a car 220 by 99, a
        // 160 by 100 box one of 160 by 72.
        const float w = std::min(box.width, box.height * 2.2f);
        const float h = w * 0.45f;
        const float x = box.x + (box.width - w) * 0.5f;
        const float y = box.y + (box.height - h) * 0.5f;
        dl->AddRectFilled(ImVec2(x + w * 0.22f, y), ImVec2(x + w * 0.74f, y + h * 0.5f), light, h * 0.18f);
        dl->AddRectFilled(ImVec2(x + w * 0.28f, y + h * 0.08f), ImVec2(x + w * 0.68f, y + h * 0.42f), Gray(0.15f, 0.9f),
                          h * 0.12f);
        dl->AddRectFilled(ImVec2(x, y + h * 0.38f), ImVec2(x + w, y + h * 0.8f), body, h * 0.16f);
        // Wheels come after the body so that they cover its lower edge, each a dark disc with a
        // light hub on top.
        for (const float cx : {0.22f, 0.78f}) {
            dl->AddCircleFilled(ImVec2(x + w * cx, y + h * 0.82f), h * 0.19f, dark, 24);
            dl->AddCircleFilled(ImVec2(x + w * cx, y + h * 0.82f), h * 0.09f, light, 16);
        }
        return;
    }
    // The figure is sized from the box height alone and centred across. It spans 0.24 of the
    // height to each side, so the box has to be at least about half as wide as it is tall to
    // contain it.
    const float h = box.height;
    const float cx = box.x + box.width * 0.5f;
    const float top = box.y;
    dl->AddCircleFilled(ImVec2(cx, top + h * 0.12f), h * 0.1f, light, 24);
    dl->AddRectFilled(ImVec2(cx - h * 0.09f, top + h * 0.09f), ImVec2(cx + h * 0.09f, top + h * 0.13f), dark, 2.0f);
    // The half-transparent triangle goes down before the torso, arms and legs, which then hide its
    // middle.
    dl->AddTriangleFilled(ImVec2(cx - h * 0.2f, top + h * 0.25f), ImVec2(cx + h * 0.2f, top + h * 0.25f),
                          ImVec2(cx, top + h * 0.95f), Rgba(advert.accent, 0.5f));
    dl->AddRectFilled(ImVec2(cx - h * 0.15f, top + h * 0.24f), ImVec2(cx + h * 0.15f, top + h * 0.58f), body,
                      h * 0.05f);
    dl->AddRectFilled(ImVec2(cx - h * 0.24f, top + h * 0.26f), ImVec2(cx - h * 0.16f, top + h * 0.55f), body,
                      h * 0.04f);
    dl->AddRectFilled(ImVec2(cx + h * 0.16f, top + h * 0.26f), ImVec2(cx + h * 0.24f, top + h * 0.55f), body,
                      h * 0.04f);
    dl->AddRectFilled(ImVec2(cx - h * 0.14f, top + h * 0.58f), ImVec2(cx - h * 0.02f, top + h), body, h * 0.04f);
    dl->AddRectFilled(ImVec2(cx + h * 0.02f, top + h * 0.58f), ImVec2(cx + h * 0.14f, top + h), body, h * 0.04f);
    dl->AddRectFilled(ImVec2(cx - h * 0.15f, top + h * 0.52f), ImVec2(cx + h * 0.15f, top + h * 0.57f), dark);
}

void DrawView(ImDrawList* dl, const UiDrawer& ui, const AdViewState& view, float width, float height) {
    const Rect r = AdvertLayout::View(view, width, height);
    const float s = AdvertLayout::Scale(width, height);
    dl->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), Gray(0.1f, 0.96f));
    dl->AddRect(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), Rgba(view.creative.accent), 0.0f, 0, 2.0f * s);
    const std::string& title = view.creative.title;
    if (view.format == AdFormat::MRec) {
        Picture(dl, view.creative, {r.x + r.width * 0.1f, r.y + r.height * 0.12f, r.width * 0.8f, r.height * 0.5f});
        FitText(dl, ui.boldFont(), 30.0f * s, ImVec2(r.center().x, r.y + r.height * 0.66f), r.width * 0.9f, Gray(1.0f),
                title, true);
        FitText(dl, ui.regularFont(), 15.0f * s, ImVec2(r.center().x, r.y + r.height * 0.82f), r.width * 0.9f,
                Gray(0.85f), view.creative.tagline, true);
    } else {
        // The wide layout is measured in view heights, not in the screen scale. In a view 320 by
        // 50 the picture box starts at 15 and is 72 wide, the text starts at 96, and 45 is left
        // free at the right end, which gives the text 179.
        const float pic = r.height * 0.9f;
        Picture(dl, view.creative, {r.x + r.height * 0.3f, r.y + r.height * 0.05f, pic * 1.6f, pic});
        const float textX = r.x + r.height * 0.3f + pic * 1.8f;
        const float room = r.xMax() - textX - r.height * 0.9f;
        FitText(dl, ui.boldFont(), r.height * 0.42f, ImVec2(textX, r.y + r.height * 0.06f), room, Gray(1.0f), title,
                false);
        FitText(dl, ui.regularFont(), r.height * 0.3f, ImVec2(textX, r.y + r.height * 0.56f), room, Gray(0.85f),
                view.creative.tagline, false);
    }
    // The advert badge, as every network marks its views.
    const float badge = 16.0f * s;
    dl->AddRectFilled(ImVec2(r.xMax() - badge * 1.8f, r.y), ImVec2(r.xMax(), r.y + badge), Rgba(view.creative.accent));
    dl->AddText(ui.boldFont(), badge * 0.8f, ImVec2(r.xMax() - badge * 1.55f, r.y + badge * 0.08f), Gray(1.0f), "Ad");
}

void DrawFullScreen(ImDrawList* dl, const UiDrawer& ui, const ShowingAdvert& ad, float width, float height) {
    const float s = AdvertLayout::Scale(width, height);
    const HouseAdvert& advert = ad.creative;
    // The opaque fill hides the game and any views already drawn.
    dl->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(width, height), Gray(0.04f));
    const Rect card = AdvertLayout::Card(width, height);
    // The corner colours run clockwise from the top left, so the card fades from the accent at the
    // top to near black at the bottom.
    dl->AddRectFilledMultiColor(ImVec2(card.x, card.y), ImVec2(card.xMax(), card.yMax()),
                                Rgba(advert.accent, 1.0f, 0.1f), Rgba(advert.accent, 1.0f, 0.1f), Gray(0.06f),
                                Gray(0.06f));
    dl->AddRect(ImVec2(card.x, card.y), ImVec2(card.xMax(), card.yMax()), Rgba(advert.accent, 1.0f, 0.4f), 8.0f * s, 0,
                3.0f * s);

    const std::string kind = ad.format == AdFormat::Rewarded  ? "REWARDED VIDEO"
                             : ad.format == AdFormat::AppOpen ? "WELCOME BACK"
                                                              : "ADVERTISEMENT";
    dl->AddText(ui.boldFont(), 18.0f * s, ImVec2(card.x + 20.0f * s, card.y + 18.0f * s), Gray(1.0f, 0.8f),
                kind.c_str());
    Picture(dl, advert,
            {card.x + card.width * 0.2f, card.y + card.height * 0.14f, card.width * 0.6f, card.height * 0.46f});
    FitText(dl, ui.boldFont(), 64.0f * s, ImVec2(card.center().x, card.y + card.height * 0.63f), card.width * 0.85f,
            Gray(1.0f), advert.title, true);
    FitText(dl, ui.regularFont(), 26.0f * s, ImVec2(card.center().x, card.y + card.height * 0.63f + 74.0f * s),
            card.width * 0.85f, Gray(0.9f), advert.tagline, true);

    // Countdown: a ring that empties, with the seconds left.
    const Rect close = AdvertLayout::CloseButton(width, height);
    if (ad.secondsLeft > 0.0) {
        const ImVec2 centre(close.center().x, close.center().y);
        const float radius = close.width * 0.45f;
        // The share is the part of the countdown still to run; a zero countdown gives an empty
        // ring instead of a division by zero.
        const float share = ad.countdownSeconds > 0.0 ? static_cast<float>(ad.secondsLeft / ad.countdownSeconds) : 0.0f;
        dl->AddCircleFilled(centre, radius, Gray(0.0f, 0.6f), 32);
        // The arc starts at twelve o'clock (minus a quarter turn) and runs clockwise, since y
        // grows downwards. With 2 of 5 seconds left the share is 0.4, an arc of 144 degrees, whose
        // far end draws back towards the top.
        dl->PathArcTo(centre, radius * 0.85f, -1.5707964f, -1.5707964f + share * 6.2831855f, 32);
        dl->PathStroke(Gray(1.0f), 0, 4.0f * s);
        // Rounding up shows 3 for 2.1 seconds and 1 for 0.2, so the number does not read 0 while
        // the ring is up.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft)));
        const ImVec2 extent = TextSize(ui.boldFont(), 26.0f * s, seconds);
        dl->AddText(ui.boldFont(), 26.0f * s, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f),
                    Gray(1.0f), seconds.c_str());
    } else {
        dl->AddCircleFilled(ImVec2(close.center().x, close.center().y), close.width * 0.45f, Gray(0.0f, 0.7f), 32);
        const float arm = close.width * 0.2f;
        const ImVec2 c(close.center().x, close.center().y);
        dl->AddLine(ImVec2(c.x - arm, c.y - arm), ImVec2(c.x + arm, c.y + arm), Gray(1.0f), 4.0f * s);
        dl->AddLine(ImVec2(c.x - arm, c.y + arm), ImVec2(c.x + arm, c.y - arm), Gray(1.0f), 4.0f * s);
    }

    std::string footer;
    // The footer goes by the reward and closable flags, whereas the ring or cross above goes by
    // the seconds left.
    if (ad.format == AdFormat::Rewarded) {
        footer = ad.rewardEarned ? "Reward earned!  Close: Esc / Enter or the X"
                                 : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) +
                                       " s  -  closing now gives no reward (Esc / Enter)";
    } else {
        footer = ad.closable ? "Close: Esc / Enter or the X" : "You can close this advert in a moment";
    }
    FitText(dl, ui.regularFont(), 20.0f * s, ImVec2(card.center().x, card.yMax() - 40.0f * s), card.width * 0.9f,
            Gray(1.0f, 0.85f), footer, true);
}

}  // namespace

void AdvertOverlay::Draw(const UiDrawer& ui, int width, int height) {
    ImDrawList* dl = ui.drawList();
    // Without a draw list the SDK is not asked for anything.
    if (!dl) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (const AdViewState& view : AdMediationSdk::VisibleViews()) DrawView(dl, ui, view, w, h);
    if (const auto showing = AdMediationSdk::Showing()) DrawFullScreen(dl, ui, *showing, w, h);
}

}  // namespace qv
