/*
 * Provides the canvas and the real-time timers that the house ads run on. Get builds the object
 * tree once and then hands out the same host; After queues a call, and Update runs it when its
 * time has come.
 */
#include "packages/adnet/house_ad_host.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "ui/widgets.hpp"

namespace prowl::adnet {

HouseAdHost& HouseAdHost::Get() {
    // A Ref rather than a plain pointer, so a host that has been destroyed reads as null and the
    // next call builds a new one.
    static Ref<HouseAdHost> current;
    if (HouseAdHost* h = current.get()) return *h;
    GameObject* g = CreateGameObject("HouseAds");
    DontDestroyOnLoad(g);
    auto* rect = g->AddComponent<RectTransform>();
    rect->anchorMin = {0.f, 0.f};
    rect->anchorMax = {1.f, 1.f};
    rect->sizeDelta = {0.f, 0.f};
    g->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    HouseAdHost* h = g->AddComponent<HouseAdHost>();
    GameObject* banners = CreateGameObject("HouseBanners", g->transform());
    auto* br = banners->AddComponent<RectTransform>();
    br->Stretch();
    h->banners_ = banners;
    current = h;
    return *h;
}

void HouseAdHost::After(float seconds, std::function<void()> fn) {
    timers_.push_back({Time::unscaledTime + seconds, std::move(fn)});
}

Transform* HouseAdHost::Layer() const { return transform(); }

Transform* HouseAdHost::BannerLayer() const {
    GameObject* g = banners_.get();
    return g ? g->transform() : transform();
}

void HouseAdHost::Update() {
    // A timer's call may add timers or release this frame's ad objects: take the due
    // ones out first.
    std::vector<std::function<void()>> due;
    std::erase_if(timers_, [&](Timer& t) {
        // The small tolerance lets a timer fire on the frame that reaches its due time despite
        // rounding. Calls queued by a running timer, even with zero seconds, wait for a later
        // Update.
        if (t.due > Time::unscaledTime + 1e-9) return false;
        due.push_back(std::move(t.fn));
        return true;
    });
    for (auto& fn : due) Engine::Guard(this, "house ad timer", fn);
}

}  // namespace prowl::adnet
