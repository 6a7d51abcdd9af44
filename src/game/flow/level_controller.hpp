#pragma once
// LevelController: the menu's level list. It opens, numbers and lights the buttons of
// the unlocked levels, sets the selected level when one is chosen and starts loading
// the level scene behind a loading overlay whose bar runs at a fixed speed, apart from
// the real load. Its SelectedLevel is the process-wide 1-based level being played or
// about to be loaded; never stored.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class LevelController : public Behaviour {
public:
    // Position i is level i + 1. Each button has a child "Text" with a label and children
    // "Star1", "Star2", ... with star images, configured switched off.
    std::vector<Ref<Button>> levelsList;
    Ref<GameObject> Loading_img;    // full-screen loading overlay
    Ref<Transform> loadingBar;      // carries an Image whose fill shows currentAmount / 100
    Ref<Transform> TextIndicator;   // carries a Text: the whole amount, then "Done"
    Ref<Transform> TextLoading;     // caption switched on while the bar runs
    float currentAmount = 0.f;      // bar progress 0..100; starts at the configured value
    float speed = 50.f;             // progress units per second of game time

    Ref<SoundController> soundController;  // may be missing
    Ref<AdmobHandler> admobHandler;

    static inline int SelectedLevel = 0;

    // Remembers the buttons' configured look, so a refresh after a reset locks again.
    void Awake() override;
    // Creates "TotalLevelsUnlock" (1) when absent, then opens, numbers and lights the
    // buttons of levels 1 to the stored value; the others keep their configured look.
    void OnEnable() override;
    void Start() override;
    // Runs the bar while a load has begun.
    void Update() override;

    // The play button: the newest open level.
    void StartGame();
    // The last level: one button per level (level 1 before the list is built).
    int LastLevel() const { return std::max(1, int(levelsList.size())); }
    // A level button with its 1-based number (1..LastLevel(); others are refused): time scale 1,
    // click, selected level, "LevelNo", load, banner destroyed.
    void LevelClicked(int levelNum);
    // The free-roaming scene; the selected level stays as it is.
    void ForFreeModeLoading();
    // Shows the overlay, starts the bar and begins loading "GamePlay".
    void GamePlayWait();

    // Stars earned by finishing with `timeLeft` of a `countdown` (seconds): 3 with at
    // least half left, 2 with a quarter, else 1.
    static int StarsFor(float timeLeft, float countdown);
    // Stores the stars of `level` (1 or more) under its star key unless it already has more.
    static void RecordStars(int level, float timeLeft, float countdown);

private:
    struct StarLook {
        Ref<GameObject> star;
        bool active = false;
        bool imageOn = false;
    };
    struct ButtonLook {
        bool interactable = false;
        std::string label;
        std::vector<StarLook> stars;
    };

    void RefreshButtons();
    void RestoreConfigured(size_t i);
    void LoadBehindOverlay(const char* scene);
    bool canLoadBar = false;
    std::vector<ButtonLook> configured_;
};

}  // namespace prowl
