#include "game/ads/admob_handler.hpp"

#include "engine/log.hpp"

// Placeholder bodies until the orchestrator and the network stand-ins land.
namespace prowl {

void AdmobHandler::RequestBanner() { Log::Info("ads", "RequestBanner"); }
void AdmobHandler::DestroyBanner() { Log::Info("ads", "DestroyBanner"); }
void AdmobHandler::ShowInterstitial() { Log::Info("ads", "ShowInterstitial"); }
void AdmobHandler::RequestRewardBasedVideo() {}
void AdmobHandler::ShowRewardVideoAd() {}
bool AdmobHandler::RewardAvailable() { return false; }
void AdmobHandler::Load_Facebook_Interstitial() {}
void AdmobHandler::Show_Facebook_Interstitial() {}
void AdmobHandler::Show_Facebook_Banner() {}
void AdmobHandler::Show_Facebook_NativeAds() {}
void AdmobHandler::Load_Facebook_Rewarded_Video() {}
void AdmobHandler::Show_Facebook_Rewarded_Video() {}
void AdmobHandler::ShowDefaultAd() {}
void AdmobHandler::Show_Placement_RewardedAd() { Log::Info("ads", "Show_Placement_RewardedAd"); }

}  // namespace prowl
