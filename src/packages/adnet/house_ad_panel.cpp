/*
 * Builds a house ad panel from widgets and runs it on unscaled time until its button closes it.
 * Open picks one of two layouts; Refresh then writes the current state into whichever widgets that
 * layout made, checking each ref because the other layout leaves some of them empty. Update
 * advances the clock and grants the reward, and Close tears the panel down and reports whether it
 * was watched. Callers set onRewarded and onClosed on the panel Open returns, so neither can fire
 * during Open itself.
 */
#include "packages/adnet/house_ad_panel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "packages/adnet/house_ad_host.hpp"
#include "packages/adnet/house_widgets.hpp"
#include "ui/widgets.hpp"

namespace prowl::adnet {

using namespace widgets;

namespace {
constexpr Color kBackdrop{0.02f, 0.03f, 0.05f, 0.92f};
constexpr Color kCard{0.10f, 0.16f, 0.12f, 1.f};
constexpr Color kGrass{0.36f, 0.58f, 0.24f, 1.f};
constexpr Color kTrack{0.f, 0.f, 0.f, 0.35f};
constexpr float kStripWidth = 760.f;
}  // namespace

// The caller gets a plain pointer that it does not own: Close destroys the object behind it.
HouseAdPanel* HouseAdPanel::Open(const HousePanelContent& content) {
    GameObject* g = Stretch(HouseAdHost::Get().Layer(), content.kind == HousePanelKind::RewardedVideo
                                                            ? "HouseRewardedVideo"
                                                            : "HouseInterstitial");
    auto* panel = g->AddComponent<HouseAdPanel>();
    panel->content_ = content;
    // A negative length becomes 0, and such a video earns its reward on the first Update.
    panel->content_.videoSeconds = std::max(0.f, content.videoSeconds);
    // If the factory returns null, scene_ stays empty and the panel falls back to the plain card
    // below.
    if (content.kind == HousePanelKind::RewardedVideo && videoScene) panel->scene_ = videoScene();
    if (panel->scene_) panel->BuildOverScene();
    else panel->Build();
    // The button label and countdown are built with empty text, so this first pass fills them
    // before any Update has run.
    panel->Refresh();
    return panel;
}

void HouseAdPanel::Build() {
    Transform* root = transform();
    // The backdrop takes every pointer, so the game below cannot be touched.
    backdrop_ = AddImage(gameObject(), kBackdrop, true);

    GameObject* card = Rect(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 540.f});
    AddImage(card, kCard);
    AddImage(Rect(card->transform(), "Accent", {0.f, 1.f}, {1.f, 1.f}, {0.f, -6.f}, {0.f, 12.f}), content_.accent);
    AddText(Rect(card->transform(), "Title", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -70.f}, {820.f, 80.f}),
            content_.title, 56, colors::white, true);
    AddMark(card->transform());
    AddText(Rect(card->transform(), "Body", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -150.f}, {820.f, 70.f}),
            content_.body, 30, Color{0.85f, 0.9f, 0.82f, 1.f});

    GameObject* strip = Rect(card->transform(), "Savanna", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -20.f},
                             {kStripWidth, 120.f});
    AddImage(strip, kGrass);
    // Only this layout has a runner; over a scene runner_ stays empty and Refresh skips the
    // movement.
    runner_ = AddImage(Rect(strip->transform(), "Runner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f}, {90.f, 46.f}),
                       content_.accent);

    if (content_.kind == HousePanelKind::RewardedVideo) {
        GameObject* track = Rect(card->transform(), "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -110.f},
                                 {kStripWidth, 16.f});
        AddImage(track, kTrack);
        progress_ = AddImage(Stretch(track->transform(), "Bar"), content_.accent);
        progress_->filled = true;
        progress_->fillMethod = FillMethod::Horizontal;
        countdown_ = AddText(Rect(card->transform(), "Countdown", {0.5f, 0.f}, {0.5f, 0.f}, {-160.f, 70.f},
                                  {420.f, 60.f}),
                             "", 30);
    }

    MakeButton(Rect(card->transform(), "Button", {0.5f, 0.f}, {0.5f, 0.f}, {260.f, 70.f}, {220.f, 72.f}));
}

void HouseAdPanel::AddMark(Transform* parent) {
    GameObject* badge = Rect(parent, "Ad Mark", {1.f, 1.f}, {1.f, 1.f}, {-56.f, -40.f}, {84.f, 48.f});
    AddImage(badge, Color{1.f, 0.84f, 0.2f, 1.f});
    AddText(Stretch(badge->transform(), "Label"), house_promo::kMark, 30, Color{0.1f, 0.08f, 0.f, 1.f}, true);
}

void HouseAdPanel::MakeButton(GameObject* b) {
    AddImage(b, content_.accent, true);
    button_ = b->AddComponent<Button>();
    // The handler holds a Ref and checks it on each click, rather than keeping a bare `this` that
    // could outlive the panel.
    Ref<HouseAdPanel> self(this);
    button_->onClick = [self] {
        if (HouseAdPanel* p = self.get()) p->Close();
    };
    buttonLabel_ = AddText(Stretch(b->transform(), "Label"), "", 32, colors::white, true);
}

void HouseAdPanel::BuildOverScene() {
    Transform* root = transform();
    // Clear, but it still takes every pointer: the game below cannot be touched.
    backdrop_ = AddImage(gameObject(), Color{0.f, 0.f, 0.f, 0.f}, true);
    GameObject* top = Rect(root, "Top", {0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 80.f});
    AddImage(top, Color{0.f, 0.f, 0.f, 0.45f});
    AddText(Rect(top->transform(), "Title", {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {480.f, 60.f}),
            content_.title, 36, colors::white, true);
    AddMark(top->transform());
    GameObject* bar = Rect(root, "Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 140.f});
    AddImage(bar, Color{0.f, 0.f, 0.f, 0.5f});
    AddText(Rect(bar->transform(), "Body", {0.f, 1.f}, {0.f, 1.f}, {30.f, -22.f}, {680.f, 44.f}), content_.body, 26,
            Color{0.9f, 0.92f, 0.88f, 1.f});
    countdown_ = AddText(Rect(bar->transform(), "Countdown", {0.f, 0.f}, {0.f, 0.f}, {30.f, 24.f}, {420.f, 50.f}),
                         "", 30, colors::white, true);
    GameObject* track = Rect(bar->transform(), "Track", {0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 8.f});
    AddImage(track, kTrack);
    progress_ = AddImage(Stretch(track->transform(), "Bar"), content_.accent);
    progress_->filled = true;
    progress_->fillMethod = FillMethod::Horizontal;
    MakeButton(Rect(bar->transform(), "Button", {1.f, 0.f}, {1.f, 0.f}, {-30.f, 34.f}, {220.f, 72.f}));
}

void HouseAdPanel::Refresh() {
    const bool video = content_.kind == HousePanelKind::RewardedVideo;
    const bool playing = video && !rewarded_;
    if (buttonLabel_) buttonLabel_->text = playing ? "Skip" : "Close";
    if (countdown_) {
        // Rounded up so the count reaches 0 only at the end: 1.2 s into a 5 s video leaves 3.8 s
        // and shows 4.
        int left = int(std::ceil(std::max(0.f, content_.videoSeconds - elapsed_)));
        countdown_->text = rewarded_ ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
    }
    // A zero-length video counts as fully played, which also avoids dividing by zero.
    float t = content_.videoSeconds > 0.f ? std::min(1.f, elapsed_ / content_.videoSeconds) : 1.f;
    if (progress_) progress_->fillAmount = video ? t : 1.f;
    if (RectTransform* r = runner_ ? runner_->GetComponent<RectTransform>() : nullptr) {
        // The runner bounds across the strip; it loops on an interstitial.
        float phase = video ? t : std::fmod(elapsed_ / 3.f, 1.f);
        // Maps phase 0..1 to x from -330 to 330. The runner is 90 wide, so centred on x it reaches
        // 375 at most and stays inside the strip's half width of 380.
        r->anchoredPosition.x = (phase - 0.5f) * (kStripWidth - 100.f);
        // The absolute value turns the sine into hops: y runs from 10 to 24 and never dips below
        // its resting height, with a landing about every 0.35 s.
        r->anchoredPosition.y = 10.f + 14.f * std::abs(std::sin(elapsed_ * 9.f));
    }
}

void HouseAdPanel::Update() {
    if (closed_) return;
    elapsed_ += Time::unscaledDeltaTime;
    // The rewarded_ test makes the grant happen once, although elapsed_ keeps growing while the
    // panel stays open.
    if (content_.kind == HousePanelKind::RewardedVideo && !rewarded_ && elapsed_ >= content_.videoSeconds) {
        // Set before the callback, so a handler that calls Close has the video reported as
        // watched.
        rewarded_ = true;
        if (onRewarded) onRewarded();
    }
    Refresh();
}

void HouseAdPanel::Close() {
    // A second call, such as another click before the object is gone, must not destroy the panel
    // or report the close twice.
    if (closed_) return;
    closed_ = true;
    // An interstitial always counts as watched. A 5 s video skipped at 3 s reports false, and
    // after the reward it reports true.
    bool watched = content_.kind == HousePanelKind::Interstitial || rewarded_;
    gameObject()->SetActive(false);
    if (GameObject* picture = scene_.get()) {
        // Gives the screen back at once, not at the end of the frame.
        picture->SetActive(false);
        Destroy(picture);
    }
    Destroy(gameObject());
    // Comes last, when the panel and its scene are already hidden, so a handler can open another
    // panel without this one still on screen.
    if (onClosed) onClosed(watched);
}

}  // namespace prowl::adnet
