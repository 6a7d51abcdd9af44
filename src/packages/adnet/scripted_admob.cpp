/*
 * Imitates an AdMob client whose results are set by public fields instead of a network. The Create
 * methods keep each ad in a list and give it a weak pointer back to the client; LoadAd hands the
 * client a closure, which Load runs at once or parks in pending_ until ResolvePending. The client
 * has to be owned by a shared_ptr before it makes ads: otherwise weak_from_this is empty and
 * LoadAd returns without recording or raising anything.
 */
#include "packages/adnet/scripted_admob.hpp"

namespace prowl::adnet {

void ScriptedAdMob::Load(const std::string& kind, const std::string& unit, const AdRequest& request,
                         LoadScript script, std::function<void(bool)> finish) {
    requests.push_back({kind, unit, request});
    switch (script) {
        case LoadScript::Succeed: finish(true); break;
        case LoadScript::Fail: finish(false); break;
        case LoadScript::Pending: pending_.push_back(std::move(finish)); break;
    }
}

void ScriptedAdMob::ResolvePending(bool succeed) {
    // The list is taken out before the closures run, because an event handler may start another
    // load. With Pending still scripted, that load goes into the fresh pending_ and waits for the
    // next call instead of changing the vector being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& finish : pending) finish(succeed);
}

std::vector<AdRequestRecord> ScriptedAdMob::RequestsOf(const std::string& kind) const {
    std::vector<AdRequestRecord> out;
    for (auto& r : requests)
        if (r.kind == kind) out.push_back(r);
    return out;
}

std::shared_ptr<BannerView> ScriptedAdMob::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                            AdPosition position) {
    auto b = std::make_shared<Banner>();
    b->adUnitId = adUnitId;
    b->size = size;
    b->position = position;
    b->client_ = weak_from_this();
    banners.push_back(b);
    return b;
}

std::shared_ptr<InterstitialAd> ScriptedAdMob::CreateInterstitial(const std::string& adUnitId) {
    auto i = std::make_shared<Interstitial>();
    i->adUnitId = adUnitId;
    i->client_ = weak_from_this();
    interstitials.push_back(i);
    return i;
}

std::shared_ptr<RewardBasedVideoAd> ScriptedAdMob::RewardBasedVideo() {
    rewarded();
    return rewarded_;
}

// Made on first use and the same object from then on, so tests and the callers of RewardBasedVideo
// work on one video.
ScriptedAdMob::RewardedVideo& ScriptedAdMob::rewarded() {
    if (!rewarded_) {
        rewarded_ = std::make_shared<RewardedVideo>();
        rewarded_->client_ = weak_from_this();
    }
    return *rewarded_;
}

void ScriptedAdMob::Banner::LoadAd(const AdRequest& request) {
    auto client = client_.lock();
    if (!client) return;
    Banner* self = this;
    // The closure may run long after this call. It keeps the client alive, and the client's
    // banners list keeps the banner behind the raw self; the destroyed test silences a load that
    // resolves after Destroy.
    client->Load("banner", adUnitId, request, client->bannerLoads, [self, client](bool ok) {
        if (self->destroyed) return;
        if (ok) self->OnAdLoaded.Raise(self);
        else self->OnAdFailedToLoad.Raise(self, {client->failMessage});
    });
}

void ScriptedAdMob::Banner::Click() {
    OnAdOpening.Raise(this);
    OnAdLeavingApplication.Raise(this);
    OnAdClosed.Raise(this);
}

void ScriptedAdMob::Interstitial::LoadAd(const AdRequest& request) {
    auto client = client_.lock();
    if (!client) return;
    Interstitial* self = this;
    client->Load("interstitial", adUnitId, request, client->interstitialLoads, [self, client](bool ok) {
        if (self->destroyed) return;
        self->loaded = ok;
        if (ok) self->OnAdLoaded.Raise(self);
        else self->OnAdFailedToLoad.Raise(self, {client->failMessage});
    });
}

void ScriptedAdMob::Interstitial::Show() {
    if (!IsLoaded()) return;
    // One load pays for one showing: a second Show does nothing until another load succeeds.
    loaded = false;
    showing = true;
    ++shows;
    OnAdOpening.Raise(this);
}

void ScriptedAdMob::Interstitial::Close() {
    if (!showing) return;
    showing = false;
    OnAdClosed.Raise(this);
}

void ScriptedAdMob::RewardedVideo::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    auto client = client_.lock();
    if (!client) return;
    RewardedVideo* self = this;
    client->Load("rewarded", adUnitId, request, client->rewardedLoads, [self, client](bool ok) {
        self->loaded = ok;
        if (ok) self->OnAdLoaded.Raise(self);
        else self->OnAdFailedToLoad.Raise(self, {client->failMessage});
    });
}

void ScriptedAdMob::RewardedVideo::Show() {
    auto client = client_.lock();
    if (!loaded || !client) return;
    // Cleared before the events, because an OnAdClosed handler may load the next video within this
    // call; clearing it afterwards would throw that load away.
    loaded = false;
    ++shows;
    OnAdOpening.Raise(this);
    OnAdStarted.Raise(this);
    // The reward falls between started and closed; a Skipped video goes straight to closed.
    if (client->video == VideoScript::Finished) OnAdRewarded.Raise(this, Reward{"coins", 10});
    OnAdClosed.Raise(this);
}

}  // namespace prowl::adnet
