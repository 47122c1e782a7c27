// The background colours pushed into a material.
#include <gtest/gtest.h>

#include "ShaderSetting.h"
#include "engine/World.h"
#include "engine/render/BackgroundQuad.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(ShaderSetting, SongColoursReplaceTheFirstTwoAndTheThirdStays) {
    harness::Harness h;
    GameObject* bg = World::get().create("Background");
    // The object is inactive while it is put together, so ShaderSetting wakes only after its
    // colours are filled in.
    bg->SetActive(false);
    auto* quad = bg->AddComponent<BackgroundQuad>();
    auto* ss = bg->AddComponent<ShaderSetting>();
    ss->color = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    bg->SetActive(true);  // wakes: the editor's colours
    // change_color() has not been called yet, so this colour can only have come from waking up.
    EXPECT_EQ(quad->material.getColor("_Color3", Color::clear()), (Color{0, 0, 1, 1}));
    ss->color[0] = Color{0.1f, 0.2f, 0.3f, 1};
    ss->color[1] = Color{0.4f, 0.5f, 0.6f, 1};
    // Only the first two entries were changed. The third is pushed again with its old value, so it
    // must read the same afterwards.
    ss->change_color();
    EXPECT_EQ(quad->material.getColor("_Color1", Color::clear()), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(quad->material.getColor("_Color2", Color::clear()), (Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(quad->material.getColor("_Color3", Color::clear()), (Color{0, 0, 1, 1}));
}

TEST(ShaderSetting, RaisingTheFlagAppliesThePostColoursOnce) {
    harness::Harness h;
    GameObject* bg = World::get().create("Background");
    auto* quad = bg->AddComponent<BackgroundQuad>();
    auto* ss = bg->AddComponent<ShaderSetting>();
    // This object was active from the start, so the colours arrive after it woke and need the
    // change_color() call below.
    ss->color = {Color{1, 0, 0, 1}};
    // There is one more post colour than there are entries in `color`, to show that the surplus
    // one is not applied.
    ss->post_color = {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}};
    ss->change_color();
    ss->change_flag = true;
    h.frame();
    EXPECT_FALSE(ss->change_flag);
    EXPECT_EQ(quad->material.getColor("_Color1", Color::clear()), (Color{0, 0, 0, 1}));
    EXPECT_FALSE(quad->material.hasColor("_Color2"));  // one property per entry of `color`
    // A grey that is in neither list is planted here. If the post colours were applied again in
    // the next frame, it would turn black.
    quad->material.setColor("_Color1", Color{0.5f, 0.5f, 0.5f, 1});
    h.frame();
    EXPECT_EQ(quad->material.getColor("_Color1", Color::clear()), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
