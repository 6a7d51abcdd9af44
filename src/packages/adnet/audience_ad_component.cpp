/*
 * Carries one Audience Network ad from request to release for the components built on it. LoadAd
 * asks the bound client for an ad object, attaches its handlers and starts the load; on success
 * the AdLoaded hook lets a native format fill its views. ShowAd shows the ad, and the close event
 * drops it, after which isLoaded is false until another load.
 */
#include "packages/adnet/audience_ad_component.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "ui/widgets.hpp"

namespace prowl::adnet {

void AudienceAdComponent::LoadAd() {
    auto client = AdNetworks::Audience();
    ad_ = client->CreateAd(format_, placementId);
    if (!ad_) {
        Log::Warning("adnet", label_ + " for placement '" + placementId + "' could not be made");
        return;
    }
    Ref<AudienceAdComponent> self(this);
    // Weak, because the ad stores these handlers and a strong pointer to itself would keep it
    // alive forever.
    std::weak_ptr<AudienceAd> which = ad_;
    // Events of an ad this component no longer holds are dropped.
    auto current = [self, which]() -> AudienceAdComponent* {
        AudienceAdComponent* c = self.get();
        return (c && c->ad_ && c->ad_ == which.lock()) ? c : nullptr;
    };
    ad_->OnLoaded.Add([current](Sender, const EventArgs&) {
        if (AudienceAdComponent* c = current()) {
            Log::Info("adnet", c->label_ + " loaded");
            c->AdLoaded();
        }
    });
    ad_->OnFailed.Add([current](Sender, const AdFailedToLoadEventArgs& e) {
        if (AudienceAdComponent* c = current()) Log::Info("adnet", c->label_ + " failed to load: " + e.Message);
    });
    ad_->OnCompleted.Add([current](Sender, const EventArgs&) {
        if (AudienceAdComponent* c = current()) Log::Info("adnet", c->label_ + " watched to the end");
    });
    ad_->OnClosed.Add([current](Sender, const EventArgs&) {
        if (AudienceAdComponent* c = current()) {
            Log::Info("adnet", c->label_ + " closed");
            c->ad_.reset();
        }
    });
    // Comes last so that an ad which loads or fails inside this call still finds its handlers
    // attached.
    ad_->Load();
}

void AudienceAdComponent::ShowAd() {
    if (!isLoaded()) {
        Log::Info("adnet", label_ + " not loaded yet");
        return;
    }
    ad_->Show();
}

// Each view is optional: an unset one is skipped. The panel is activated last, with its texts
// already in place.
void NativeAdViews::Fill(const NativeAdContent& content) const {
    if (Text* t = titleText.get()) t->text = content.title;
    if (Text* t = bodyText.get()) t->text = content.body;
    if (Text* t = callToActionText.get()) t->text = content.callToAction;
    if (Image* i = accentImage.get()) i->color = content.accent;
    if (GameObject* p = panel.get()) p->SetActive(true);
}

}  // namespace prowl::adnet
