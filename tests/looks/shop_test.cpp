/*
 * Exercises the menu's shop: buying characters, previewing and selecting them, the text line, the
 * confirmation, and the cub and home choices. Most tests store settings, build the Shop, call the
 * controller as a button would, and then compare widgets, stored values and click counts. The last
 * group puts scripted ad networks in place and checks when a watched video pays stars. Characters
 * are numbered from 1 in calls, but the selection is stored from 0.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/by_video_unlock.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/scripted_admob.hpp"
#include "packages/adnet/scripted_audience_network.hpp"
#include "packages/adnet/scripted_placement_network.hpp"
#include "shop_fixture.hpp"

namespace prowl::test {

namespace {
// Clicks since the last BuildShop, which clears the record.
int Clicks() { return PlayedCount("btnClickSound"); }
}  // namespace

TEST(Shop, FreshInstallOnlyTheFirstCardIsUsable) {
    TestWorld w;
    Shop m = BuildShop(w);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.cards[size_t(k - 1)]->interactable, k == 1) << k;
    for (int k = 2; k <= 4; ++k) EXPECT_TRUE(m.buyBtns[size_t(k - 1)]->activeSelf()) << k;
    EXPECT_EQ(keys::Get(keys::SelectedDragon), 0);
    // An unset selection reads as 0 as well, so the key itself is checked: opening the menu must
    // not write a choice.
    EXPECT_FALSE(Prefs::HasKey(keys::SelectedDragon.name));
}

TEST(Shop, BoughtCharactersAreOpenAtMenuStart) {
    TestWorld w;
    // Stored before the menu is built, because the cards are opened when it starts.
    keys::Set(keys::Player_3, 1);
    keys::Set(keys::Player_4, 2);  // only 1 means bought
    Shop m = BuildShop(w);
    // Position 2 is character 3.
    EXPECT_FALSE(m.buyBtns[2]->activeSelf());
    EXPECT_TRUE(m.cards[2]->interactable);
    EXPECT_TRUE(m.buyBtns[3]->activeSelf());
    EXPECT_FALSE(m.cards[3]->interactable);
}

TEST(Shop, PurchaseTable) {
    struct Case { int stars, character; bool buys; int left; };
    // The prices are 6000, 7000 and 10000 stars. Each is tried at the exact price and one star
    // below, and the last case checks the change: 25000 - 10000 = 15000.
    const Case cases[] = {
        {6000, 2, true, 0},      {5999, 2, false, 5999}, {7000, 3, true, 0},   {6999, 3, false, 6999},
        {10000, 4, true, 0},     {9999, 4, false, 9999}, {25000, 4, true, 15000},
    };
    for (const Case& c : cases) {
        // A fresh world per case: the second case needs character 2 unbought although the first
        // has just bought it.
        TestWorld w;
        keys::Set(keys::TotalStars, c.stars);
        Shop m = BuildShop(w);
        // Switched on by hand, so the check below shows that a purchase leaves it on.
        m.exitBtn->interactable = true;
        m.ui->PurchasePlayer(c.character);
        std::string what = std::to_string(c.stars) + " for " + std::to_string(c.character);
        EXPECT_EQ(m.Bought(c.character), c.buys) << what;
        EXPECT_EQ(Constant::GetTotalStars(), c.left) << what;
        EXPECT_EQ(m.stars->text, std::to_string(c.buys ? c.left : c.stars)) << what;
        EXPECT_EQ(m.notEnough->activeSelf(), !c.buys) << what;
        EXPECT_EQ(m.buyBtns[size_t(c.character - 1)]->activeSelf(), !c.buys) << what;
        EXPECT_EQ(m.cards[size_t(c.character - 1)]->interactable, c.buys) << what;
        EXPECT_TRUE(m.exitBtn->interactable) << what << ": the way back stays open";
        EXPECT_EQ(Clicks(), c.buys ? 1 : 2) << what << ": the panel clicks too";
        EXPECT_FALSE(Prefs::HasKey(keys::SelectedDragon.name)) << "buying does not select";
    }
}

TEST(Shop, UnknownCharacterBuysNothing) {
    // Character 1 is never for sale and the others do not exist. With 50000 stars the price cannot
    // be what stops them.
    for (int n : {0, 1, 5, -2}) {
        TestWorld w;
        keys::Set(keys::TotalStars, 50000);
        Shop m = BuildShop(w);
        m.exitBtn->interactable = true;
        m.ui->PurchasePlayer(n);
        EXPECT_EQ(Constant::GetTotalStars(), 50000) << n;
        EXPECT_FALSE(m.notEnough->activeSelf()) << n;
        EXPECT_TRUE(m.exitBtn->interactable) << n;
    }
}

TEST(Shop, PreviewThenSelect) {
    TestWorld w;
    Shop m = BuildShop(w);
    // Character 2 is stored as 1, and selecting it leaves the exit button usable.
    m.ui->SelectedPlayer(2);
    ASSERT_TRUE(m.exitBtn->interactable);
    // Changes the shown skin without touching the stored selection.
    m.ui->OnImgClick(4);
    EXPECT_EQ(SkinName(m.showModel), "skin4");
    EXPECT_TRUE(m.exitBtn->interactable) << "browsing a locked animal keeps the way back";
    EXPECT_EQ(keys::Get(keys::SelectedDragon), 1) << "a preview stores nothing";

    m.ui->SelectedPlayer(1);
    EXPECT_EQ(SkinName(m.showModel), "skin1");
    EXPECT_TRUE(m.exitBtn->interactable);
    // The value 0 equals the default, so the key's presence is what proves that the choice was
    // written.
    EXPECT_TRUE(Prefs::HasKey(keys::SelectedDragon.name));
    EXPECT_EQ(keys::Get(keys::SelectedDragon), 0);
    // One click for each of the three calls, the preview included.
    EXPECT_EQ(Clicks(), 3);
}

TEST(Shop, OutOfRangeSelectionKeepsTheStoredOne) {
    TestWorld w;
    Shop m = BuildShop(w);
    // Stores 2 and shows skin3; the bad numbers that follow must change neither.
    m.ui->SelectedPlayer(3);
    for (int bad : {0, 5, -1}) {
        m.ui->SelectedPlayer(bad);
        m.ui->OnImgClick(bad);
    }
    EXPECT_EQ(keys::Get(keys::SelectedDragon), 2);
    EXPECT_EQ(SkinName(m.showModel), "skin3");
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no character 5"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no skin at position -1"));
}

TEST(Shop, InfoLineNamesTheAnimalAndItsRealCondition) {
    struct Case {
        int index;
        int bought;    // animal bought before, 0 none
        int selected;  // stored selection, 0-based
        const char* text;
    };
    // `index` counts from 1 and `selected` from 0, so index 3 with selected 2 is the animal in
    // use. Character 1 counts as owned without a stored purchase.
    const Case cases[] = {
        {1, 0, 0, "Savanna cheetah: in use"},
        {1, 0, 2, "Savanna cheetah: yours, tap its card to hunt with it"},
        {2, 0, 0, "Snow cheetah: unlock it for 6000 stars"},
        {3, 0, 0, "Shadow cheetah: unlock it for 7000 stars"},
        {4, 0, 0, "King cheetah: unlock it for 10000 stars"},
        {3, 3, 0, "Shadow cheetah: yours, tap its card to hunt with it"},
        {3, 3, 2, "Shadow cheetah: in use"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Shop m = BuildShop(w);
        // These settings change after the menu has started, so the line has to be worked out from
        // the stored values at the time of the call.
        if (c.bought) keys::Set(*keys::PlayerBought(c.bought), 1);
        keys::Set(keys::SelectedDragon, c.selected);
        m.info->text = "before";
        m.ui->LockedSelectedPlayer(c.index);
        EXPECT_EQ(m.info->text, c.text) << c.index;
        for (int bad : {0, 5}) {
            m.ui->LockedSelectedPlayer(bad);
            EXPECT_EQ(m.info->text, c.text) << "an unknown animal leaves the line";
        }
        EXPECT_EQ(Clicks(), 0);
    }
}

TEST(Shop, PurchaseAsksFirstAndShowsTheResult) {
    TestWorld w;
    // Enough for character 2 at 6000, and the 500 left over are too few for character 3 at 7000.
    keys::Set(keys::TotalStars, 6500);
    Shop m = BuildShop(w);
    GameObject* ask = w.scene().CreateObject("Confirm");
    Text* askText = w.scene().CreateObject("Confirm Text")->AddComponent<Text>();
    // The fixture has no confirmation panel; attaching it after the start works because the
    // controller looks at it when asked.
    m.ui->purchaseConfirm = ask;
    m.ui->purchaseConfirmTxt = askText;
    // Starts hidden, so that seeing it active proves that AskPurchase opened it.
    ask->SetActive(false);

    m.ui->AskPurchase(2);
    EXPECT_TRUE(ask->activeSelf());
    EXPECT_EQ(askText->text, "Buy the Snow cheetah for 6000 stars? You have 6500.");
    EXPECT_FALSE(m.Bought(2)) << "nothing is bought before the answer";
    // Closes the question without taking stars, and the same purchase can be asked for again.
    m.ui->CancelPurchase();
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_EQ(Constant::GetTotalStars(), 6500);

    m.ui->AskPurchase(2);
    // Takes no number: it buys the character of the last AskPurchase.
    m.ui->ConfirmPurchase();
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_TRUE(m.Bought(2));
    EXPECT_EQ(Constant::GetTotalStars(), 500);
    EXPECT_EQ(m.info->text, "Snow cheetah bought! Tap its card to hunt with it");

    m.ui->AskPurchase(3);
    // The answer is yes, but 500 stars do not cover 7000, so the panel for too few stars opens
    // instead.
    m.ui->ConfirmPurchase();
    EXPECT_FALSE(m.Bought(3));
    EXPECT_TRUE(m.notEnough->activeSelf()) << "too few stars say so";
}

TEST(Shop, NotEnoughPanelOpensAndCloses) {
    TestWorld w;
    Shop m = BuildShop(w);
    m.ui->NotEnoughcashPanel();
    EXPECT_TRUE(m.notEnough->activeSelf());
    m.ui->NotEnoughcashPanel_Off();
    EXPECT_FALSE(m.notEnough->activeSelf());
    EXPECT_EQ(Clicks(), 2);
}

TEST(Shop, RewardAddsStarsAndWritesThemAtOnce) {
    TestWorld w;
    keys::Set(keys::TotalStars, 100);
    Shop m = BuildShop(w);
    m.ui->reward();
    // The reward is 500 stars on top of the stored 100.
    EXPECT_EQ(m.stars->text, "600");
    w.RestartPrefs();  // nothing else has written since
    EXPECT_EQ(Constant::GetTotalStars(), 600);
    EXPECT_EQ(Clicks(), 0);
}

TEST(Shop, CubAndHomeChoicesAreStoredAndShown) {
    TestWorld w;
    Shop m = BuildShop(w);
    // Unlike characters, cubs and homes count from 0 in the call and in the store: choice 2 is the
    // third material, cub3.
    m.ui->SelectedCub(2);
    m.ui->SelectedHome(3);
    EXPECT_EQ(keys::Get(keys::SelectedCub), 2);
    EXPECT_EQ(keys::Get(keys::SelectedHome), 3);
    for (GameObject* c : m.cubModels) EXPECT_EQ(SkinName(c), "cub3");
    EXPECT_EQ(SkinName(m.homeModel), "home4");
    for (int bad : {4, -1}) {
        m.ui->SelectedCub(bad);
        m.ui->SelectedHome(bad);
    }
    EXPECT_EQ(keys::Get(keys::SelectedCub), 2);
    EXPECT_EQ(keys::Get(keys::SelectedHome), 3);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no cub choice 4"));
    // Two good and four refused choices make six: a refused one clicks too.
    EXPECT_EQ(Clicks(), 6);

    // Built in the same world, so the stored choices are still there. This has to follow the click
    // count, because BuildShop clears the sound record.
    Shop again = BuildShop(w);
    for (GameObject* c : again.cubModels) EXPECT_EQ(SkinName(c), "cub3") << "the menu opens on the stored choice";
    EXPECT_EQ(SkinName(again.homeModel), "home4");
}

class VideoForStars : public ::testing::Test {
protected:
    // The members are initialised before this body runs, although they are declared further down,
    // so the scripted networks already exist here. They are installed for the whole program, which
    // is why the destructor puts the house ads back.
    VideoForStars() { adnet::AdNetworks::Install(admob, audience, placements); }
    ~VideoForStars() override { adnet::AdNetworks::InstallHouseAds(); }
    Shop Build() {
        // Handler and button go in through `extra`, so they start with the menu. `unlock` is null
        // until this has run.
        return BuildShop(w, 3, [this](Scene& s) {
            auto* h = s.CreateObject("AdmobHandler")->AddComponent<AdmobHandler>();
            h->RewardVideoID = "video-unit";
            unlock = s.CreateObject("WatchVideo")->AddComponent<ByVideoUnlock>();
        });
    }
    TestWorld w;
    std::shared_ptr<adnet::ScriptedAdMob> admob = std::make_shared<adnet::ScriptedAdMob>();
    std::shared_ptr<adnet::ScriptedAudienceNetwork> audience = std::make_shared<adnet::ScriptedAudienceNetwork>();
    std::shared_ptr<adnet::ScriptedPlacementNetwork> placements = std::make_shared<adnet::ScriptedPlacementNetwork>();
    ByVideoUnlock* unlock = nullptr;
};

TEST_F(VideoForStars, AVideoWatchedToTheEndGrantsTheRewardOnce) {
    Shop m = Build();
    // The scripted video plays through within the call, so the stars are there without another
    // step.
    unlock->PressToWatchVideo();
    EXPECT_EQ(admob->rewarded().shows, 1);
    EXPECT_EQ(Constant::GetTotalStars(), 500);
    EXPECT_EQ(m.stars->text, "500");
    // A later video that this button did not ask for pays nothing.
    AdmobHandler::instance->ShowRewardVideoAd();
    EXPECT_EQ(Constant::GetTotalStars(), 500);
}

TEST_F(VideoForStars, SkippedOrUnloadedVideosGrantNothing) {
    // The video is shown but not finished, so there is no reward.
    admob->video = adnet::VideoScript::Skipped;
    Shop m = Build();
    unlock->PressToWatchVideo();
    EXPECT_EQ(Constant::GetTotalStars(), 0);

    // Now there is no video ready, and a new load stays pending, so the press cannot show one.
    admob->rewarded().loaded = false;
    admob->rewardedLoads = adnet::LoadScript::Pending;
    // Counted right before the press, so the difference is the press's own request.
    size_t loads = admob->RequestsOf("rewarded").size();
    unlock->PressToWatchVideo();
    EXPECT_EQ(admob->RequestsOf("rewarded").size(), loads + 1) << "a new load instead";
    EXPECT_EQ(Constant::GetTotalStars(), 0);
}

}  // namespace prowl::test
