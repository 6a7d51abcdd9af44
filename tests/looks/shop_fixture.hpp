/*
 * Builds a menu scene around one UI_Controller and hands back a Shop of plain pointers into it.
 * BuildShop creates the objects, wires them into the controller's lists, steps once so that the
 * controller starts, and then clears the sound record. Settings the menu should open with must be
 * stored before the call. The world owns the objects, so a Shop is of use no longer than the scene
 * it was built from.
 */
#pragma once
// The menu's character, cub and home panels and the weather and hour controls around
// one menu controller, built and started.
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "game/player/change_player_material.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"

namespace prowl::test {

// Names count from 1 while positions count from 0: "skin" with 4 gives skin1 to skin4, and
// position 2 holds skin3.
inline std::vector<MaterialPtr> NamedSkins(const std::string& prefix, int n) {
    std::vector<MaterialPtr> v;
    for (int i = 0; i < n; ++i) v.push_back(Material::Make(prefix + std::to_string(i + 1), colors::white));
    return v;
}

// The object must carry a mesh with a material set, as neither is checked.
inline std::string SkinName(GameObject* g) { return MeshOf(g)->material()->name; }

struct Shop {
    UI_Controller* ui = nullptr;
    SoundController* sc = nullptr;
    std::vector<Button*> cards;         // position k - 1: character k
    std::vector<GameObject*> buyBtns;   // position k - 1 (none for character 1)
    GameObject* showModel = nullptr;
    Button* exitBtn = nullptr;
    Text* info = nullptr;
    Text* stars = nullptr;
    GameObject* notEnough = nullptr;
    std::vector<GameObject*> cubModels;
    GameObject* homeModel = nullptr;
    std::vector<Image*> weatherBtns;
    std::vector<InputField*> fields;    // hours, minutes, seconds

    // Needs a character that has a purchase key, since the result is dereferenced at once. Values
    // other than 1 do not count as bought.
    bool Bought(int k) const { return keys::Get(*keys::PlayerBought(k)) == 1; }
    // One letter per weather button: X for chosen, a dot for plain, a question mark for a sprite
    // that is neither. With the second of three chosen the result is ".X.".
    std::string Styles() const {
        std::string s;
        for (Image* b : weatherBtns) s += b->sprite == "chosen" ? 'X' : b->sprite == "plain" ? '.' : '?';
        return s;
    }
};

// `extra` adds more to the menu scene while it is built.
inline Shop BuildShop(TestWorld& w, int weatherButtons = 3, const std::function<void(Scene&)>& extra = {}) {
    Shop m;
    w.Build([&](Scene& s) {
        m.sc = AddSoundController(s);
        m.ui = s.CreateObject("UI_Controller")->AddComponent<UI_Controller>();
        UI_Controller* ui = m.ui;
        GameObject* panel = s.CreateObject("PlayerBuy");
        for (int k = 1; k <= 4; ++k) {
            GameObject* card = s.CreateObject("Card" + std::to_string(k), panel->transform());
            auto* b = card->AddComponent<Button>();
            // The state before the controller starts: card 1 open, the rest locked. Stored
            // purchases can then open more.
            b->interactable = k == 1;
            m.cards.push_back(b);
            // Character 1 has nothing to buy; its null entry keeps position k - 1 right for the
            // others.
            GameObject* buy = k == 1 ? nullptr : s.CreateObject("Buy" + std::to_string(k), card->transform());
            m.buyBtns.push_back(buy);
            ui->btnOfPurchasePlayer.emplace_back(buy);
        }
        m.showModel = s.CreateObject("ShowModel");
        // A name that is in none of the skin lists, so a test can tell whether the controller has
        // put another material on.
        m.showModel->AddComponent<SkinnedMeshRenderer>()->SetMaterial(Material::Make("configured", colors::white));
        ui->playerMaterialObj = m.showModel;
        ui->newMaterials = NamedSkins("skin", 4);
        GameObject* exit = s.CreateObject("ExitBtn");
        m.exitBtn = exit->AddComponent<Button>();
        ui->playerExitBtn = exit;
        m.info = s.CreateObject("Info")->AddComponent<Text>();
        ui->purchaseInfo_txt = m.info;
        m.stars = s.CreateObject("Stars")->AddComponent<Text>();
        ui->totalScoreText = m.stars;
        m.notEnough = s.CreateObject("NotEnough");
        m.notEnough->SetActive(false);
        ui->notEnoughCash = m.notEnough;

        for (int i = 0; i < 2; ++i) {
            // Two models, so that a test can see a choice reach both.
            m.cubModels.push_back(s.CreateObject("CubShow"));
            m.cubModels.back()->AddComponent<MeshRenderer>()->SetMaterial(Material::Make("configured", colors::white));
            ui->cubShowModels.emplace_back(m.cubModels.back());
        }
        ui->cubMaterials = NamedSkins("cub", 4);
        m.homeModel = s.CreateObject("HomeShow");
        m.homeModel->AddComponent<MeshRenderer>()->SetMaterial(Material::Make("configured", colors::white));
        ui->homeShowModel = m.homeModel;
        ui->homeMaterials = NamedSkins("home", 4);

        for (int i = 0; i < weatherButtons; ++i) {
            m.weatherBtns.push_back(s.CreateObject("Weather" + std::to_string(i))->AddComponent<Image>());
            ui->weatherChange.emplace_back(m.weatherBtns.back()->gameObject());
        }
        // Position 0 is the chosen look and position 1 the plain one; Styles() compares against
        // these two names.
        ui->spriteChange = {"chosen", "plain"};
        // The order counts: the controller gets the fields by position.
        for (const char* n : {"Hours", "Minutes", "Seconds"}) {
            m.fields.push_back(s.CreateObject(n)->AddComponent<InputField>());
            ui->inputTxt.emplace_back(m.fields.back());
        }
        // Runs before the scene starts, so that what it adds starts together with the menu.
        if (extra) extra(s);
    }, "Menu");
    // One frame of a millisecond starts the controller with hardly any game time passing.
    w.Step(1, 0.001f);
    // Drops sounds made during the start, so that tests count their own clicks from zero.
    AudioDevice::ClearRecord();
    return m;
}

}  // namespace prowl::test
