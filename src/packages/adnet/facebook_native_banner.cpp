/*
 * Puts a loaded native banner's content on screen, building a strip for it when no panel is
 * configured. The built widgets are stored in the same views a configured layout would use, so one
 * Fill call serves both cases.
 */
#include "packages/adnet/facebook_native_banner.hpp"

#include "engine/game_object.hpp"
#include "packages/adnet/house_ad_host.hpp"
#include "packages/adnet/house_widgets.hpp"

namespace prowl::adnet {

using namespace widgets;

void FacebookNativeBanner::AdLoaded() {
    // Only the panel decides: without one, BuildPanel replaces all five views, even those that
    // were set. A later load finds the strip in views.panel and refills it.
    if (!views.panel) BuildPanel();
    views.Fill(ad()->Content());
}

void FacebookNativeBanner::BuildPanel() {
    GameObject* root = Stretch(transform(), "NativeBannerCanvas");
    // One below the house ad canvas, 999 against 1000, so full-screen house ads cover this strip.
    root->AddComponent<Canvas>()->sortingOrder = HouseAdHost::kSortingOrder - 1;
    GameObject* strip = Rect(root->transform(), "NativeBanner", {0.f, 0.f}, {1.f, 0.f}, {0.f, 45.f}, {0.f, 90.f});
    AddImage(strip, Color{0.08f, 0.1f, 0.16f, 0.95f}, true);
    views.panel = strip;
    views.accentImage = AddImage(Rect(strip->transform(), "Icon", {0.f, 0.5f}, {0.f, 0.5f}, {60.f, 0.f}, {64.f, 64.f}),
                                 colors::white);
    views.titleText = AddText(Rect(strip->transform(), "Title", {0.f, 0.5f}, {0.f, 0.5f}, {330.f, 18.f}, {440.f, 40.f}),
                              "", 28, colors::white, true);
    views.bodyText = AddText(Rect(strip->transform(), "Body", {0.f, 0.5f}, {0.f, 0.5f}, {330.f, -20.f}, {440.f, 36.f}),
                             "", 22);
    GameObject* cta = Rect(strip->transform(), "CallToAction", {1.f, 0.5f}, {1.f, 0.5f}, {-120.f, 0.f}, {200.f, 60.f});
    AddImage(cta, Color{0.26f, 0.45f, 0.85f, 1.f}, true);
    cta->AddComponent<Button>();
    views.callToActionText = AddText(Stretch(cta->transform(), "Label"), "", 26, colors::white, true);
}

}  // namespace prowl::adnet
