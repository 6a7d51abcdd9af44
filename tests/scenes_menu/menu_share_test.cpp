#include <cstdio>

#include "render/camera.hpp"
#include "support/menu_scene_fixture.hpp"
#include "support/screen_share.hpp"

namespace prowl::test {

// The menu's own views of the cat: beside the buttons, in the shop and over the den.
TEST(MenuCatShare, TheMenuShopAndDenViewsShowTheCatSmallerThanAThirdOfThePicture) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    struct View {
        const char* name;
        std::vector<const char*> presses;
        const char* cat;  // the object drawn as the cat in that view
    };
    const View views[] = {
        {"menu", {}, "Menu Animal"},
        {"shop", {"Animals Button", "Animals Card"}, "Show Player"},
        {"den", {"PlayerBuy Panel Back", "Home Card"}, "Menu Animal"},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        for (const char* b : v.presses) {
            Press(b);
            w.StepSeconds(0.6f);
        }
        w.StepSeconds(1.5f);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        GameObject* cat = Named(v.cat);
        ASSERT_NE(cat, nullptr);
        const float share = cat->activeInHierarchy() ? ScreenShare::Of(*cam, cat) : 0.f;
        std::printf("[ share ] %s view (%s): %.3f\n", v.name, cam->gameObject()->name.c_str(), share);
        EXPECT_LT(share, 1.f / 3.f);
    }
}

}  // namespace prowl::test
