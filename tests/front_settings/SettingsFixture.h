// The settings scenes opened through the harness, whose pointer clicks buttons and toggles and
// picks dropdown entries where they stand on screen, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveKeys.h"
#include "engine/SaveStore.h"
#include "engine/SoundBank.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "support/Harness.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>();
        // The title is a scene of its own; where it is not part of this build a blank one
        // stands in, so that the ways back to it can be followed.
        if (!h->world().hasScene("newTitle")) h->world().registerScene("newTitle", [] {});
    }
    void TearDown() override { h.reset(); }

    void open(const std::string& scene) {
        h->open(scene);
        h->frame();
    }
    // As after quitting and starting the game again: the save file is read afresh from disk.
    void reopen(const std::string& scene) {
        engine::SaveStore::resetForTests();
        open(scene);
    }

    engine::GameObject* obj(const std::string& name) {
        engine::GameObject* o = h->find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    bool shown(const std::string& name) {
        engine::GameObject* o = h->findAny(name);
        return o && o->activeInHierarchy();
    }

    // The harness's pointer, and a frame for what the control started (a scene opens, a list
    // closes).
    void click(const std::string& name) {
        EXPECT_TRUE(h->click(name));
        h->frame();
    }
    void choose(const std::string& name, int index) {
        EXPECT_TRUE(h->choose(name, index));
        h->frame();
    }
    void slide(const std::string& name, float v) {
        EXPECT_TRUE(h->slide(name, v));
        h->frame();
    }

    template <class T>
    T* comp(const std::string& name) {
        engine::GameObject* o = obj(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string textOf(const std::string& name) { return h->text(name); }
    int dropdownValue(const std::string& name) {
        auto* d = comp<engine::ui::Dropdown>(name);
        return d ? d->value() : -1;
    }
    std::string caption(const std::string& name) {
        auto* d = comp<engine::ui::Dropdown>(name);
        return d && d->captionText ? d->captionText->text : "<none>";
    }
    bool toggleOn(const std::string& name) {
        auto* t = comp<engine::ui::Toggle>(name);
        return t && t->isOn();
    }
    const std::string& scene() { return h->world().activeScene(); }

    // When the measure clicks started so far (unscaled seconds).
    std::vector<double> measureClicks() const {
        std::vector<double> at;
        const std::string click = engine::SoundBank::get().beat[0].name();
        for (const auto& e : h->soundStarts())
            if (e.clip == click) at.push_back(e.time);
        return at;
    }

    std::unique_ptr<harness::Harness> h;
};
