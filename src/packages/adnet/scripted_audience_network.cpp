/*
 * Imitates an Audience Network client whose load results come from its public fields. CreateAd
 * records each ad and links it back to the client, Load reads the script through that link, and
 * Show leaves the ad open until Close raises the ending events. The client has to be owned by a
 * shared_ptr, or Load finds no client and does nothing.
 */
#include "packages/adnet/scripted_audience_network.hpp"

namespace prowl::adnet {

std::shared_ptr<AudienceAd> ScriptedAudienceNetwork::CreateAd(AudienceFormat format, const std::string& placementId) {
    auto ad = std::make_shared<Ad>();
    ad->format = format;
    ad->placementId = placementId;
    ad->client_ = weak_from_this();
    ads.push_back(ad);
    return ad;
}

// Walks the creation order backwards. The pointer is not owning: it is good while ads holds the
// ad.
ScriptedAudienceNetwork::Ad* ScriptedAudienceNetwork::Latest(AudienceFormat format) const {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->format == format) return it->get();
    return nullptr;
}

void ScriptedAudienceNetwork::Ad::Load() {
    auto client = client_.lock();
    if (!client) return;
    ++loads;
    // Under Pending the load is counted but raises no event.
    if (client->loads == LoadScript::Succeed) {
        valid = true;
        OnLoaded.Raise(this);
    } else if (client->loads == LoadScript::Fail) {
        OnFailed.Raise(this, {client->failMessage});
    }
}

bool ScriptedAudienceNetwork::Ad::Show() {
    if (!valid || format == AudienceFormat::Native || format == AudienceFormat::NativeBanner) return false;
    valid = false;
    showing = true;
    ++shows;
    return true;
}

void ScriptedAudienceNetwork::Ad::Close(bool completed) {
    if (!showing) return;
    showing = false;
    if (completed && format == AudienceFormat::RewardedVideo) OnCompleted.Raise(this);
    OnClosed.Raise(this);
}

}  // namespace prowl::adnet
