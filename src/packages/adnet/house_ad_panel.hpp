#pragma once
// HouseAdPanel: a house ad filling the screen above the game, built from UI widgets
// under the house ad canvas. An interstitial shows at once with its "Close" button;
// a rewarded video plays for a few seconds of real time (a runner crosses a strip,
// a bar fills, a countdown runs) with a "Skip" button, and once it has played to the
// end it grants the reward and its button turns into "Close".
#include <functional>
#include <string>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace prowl

namespace prowl::adnet {

enum class HousePanelKind { Interstitial, RewardedVideo };

// What every house ad shows: a stand-in for another game, never the game being played,
// and always marked as an ad.
namespace house_promo {
inline constexpr const char* kTitle = "Stonevale";
inline constexpr const char* kBody = "Raise a village in the hills. Free to play.";
inline constexpr const char* kBanner = "Stonevale: raise a village in the hills. Free to play.";
inline constexpr const char* kMark = "AD";
}  // namespace house_promo

struct HousePanelContent {
    HousePanelKind kind = HousePanelKind::Interstitial;
    std::string title = house_promo::kTitle;
    std::string body = house_promo::kBody;
    float videoSeconds = 5.f;  // rewarded video only; real seconds
    Color accent{0.93f, 0.55f, 0.13f, 1.f};
};

class HouseAdPanel : public Component {
public:
    // Makes the moving picture of a rewarded video (a scene drawn by the renderer) and
    // returns its root, which the panel destroys when it closes. Unset: the panel draws
    // its own little strip.
    static inline std::function<GameObject*()> videoScene;

    // Opens a panel on the house ad canvas.
    static HouseAdPanel* Open(const HousePanelContent& content);

    std::function<void()> onRewarded;                // the video has played to its end
    std::function<void(bool watchedToEnd)> onClosed; // the player closed the panel

    HousePanelKind kind() const { return content_.kind; }
    bool rewarded() const { return rewarded_; }
    // The one button: "Close", or "Skip" while a video still plays.
    Button* button() const { return button_.get(); }
    Text* buttonLabel() const { return buttonLabel_.get(); }
    Text* countdown() const { return countdown_.get(); }
    Image* progress() const { return progress_.get(); }

    // What the button does: closes the panel (a skip while the video plays).
    void Close();
    void Update() override;

private:
    void Build();
    // A rewarded video over the full-screen scene from videoScene: a bar along the
    // bottom with the countdown, its progress and the button.
    void BuildOverScene();
    // The one button ("Skip" / "Close") on `b`.
    void MakeButton(GameObject* b);
    // The "AD" badge in the top right corner of `parent`.
    void AddMark(Transform* parent);
    void Refresh();

    HousePanelContent content_;
    Ref<Button> button_;
    Ref<Text> buttonLabel_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<Image> runner_;
    Ref<Image> backdrop_;
    Ref<GameObject> scene_;  // the video's picture, when videoScene made one
    float elapsed_ = 0.f;
    bool rewarded_ = false;
    bool closed_ = false;
};

}  // namespace prowl::adnet
