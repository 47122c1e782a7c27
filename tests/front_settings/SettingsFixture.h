// The settings scenes opened through the harness with the UI event system in the frame, so that
// buttons and toggles are clicked where they stand on screen, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveKeys.h"
#include "engine/SaveStore.h"
#include "engine/SoundBank.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "support/Harness.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>();
        engine::ui::EventSystem::get().reset();
        engine::ui::installEventSystem();
        // The title is a scene of its own; where it is not part of this build a blank one
        // stands in, so that the ways back to it can be followed.
        if (!h->world().hasScene("newTitle")) h->world().registerScene("newTitle", [] {});
    }
    void TearDown() override {
        h.reset();
        engine::ui::EventSystem::get().reset();
    }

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

    // A tap on the middle of the named object, and the frames of its press and release.
    void click(const std::string& name) {
        engine::GameObject* o = obj(name);
        if (!o) return;
        engine::Vec2 at;
        ASSERT_TRUE(engine::ui::screenCenter(*o, {1920, 1080}, at)) << name;
        h->tap(at);
        h->frames(3);
    }
    // Picks entry `index` of the named dropdown, as choosing it from the opened list does.
    void choose(const std::string& name, int index) {
        if (auto* d = comp<engine::ui::Dropdown>(name)) d->setValue(index);
        h->frame();
    }
    void slide(const std::string& name, float v) {
        if (auto* s = comp<engine::ui::Slider>(name)) s->setValue(v);
        h->frame();
    }

    template <class T>
    T* comp(const std::string& name) {
        engine::GameObject* o = obj(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The text on the object or on its first text child.
    std::string textOf(const std::string& name) {
        engine::GameObject* o = h->findAny(name);
        if (!o) return "<none>";
        if (auto* t = o->GetComponent<engine::ui::Text>()) return t->text;
        for (auto* t : o->GetComponentsInChildren<engine::ui::Text>(true)) return t->text;
        return "<no text>";
    }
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
