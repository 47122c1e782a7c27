// A game scene opened through the harness, with the save file prepared first and quick access
// to the controller, its shapes and its texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CreateShape.h"
#include "GameController.h"
#include "SaveKeys.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "support/Harness.h"

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override { h = std::make_unique<harness::Harness>(); }
    void TearDown() override { h.reset(); }
    // A fresh world and save directory (the old harness goes first: it resets the world).
    void restart(uint64_t seed = 1) {
        h.reset();
        h = std::make_unique<harness::Harness>(seed);
    }

    // Opens "Game" on song `song`, from the beginning unless a resume point is wanted.
    void openSong(int song, bool fromBeginning = true) {
        SaveKeys::save(SaveKeys::SongDateNum, song);
        SaveKeys::save(SaveKeys::isはじめから, fromBeginning);
        h->open("Game");
    }
    void openScene() { h->open("Game"); }

    GameController& gc() {
        engine::GameObject* o = engine::FindWithTag(GameController::kTag);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<GameController>();
    }

    // The shapes on the field, left to right.
    std::vector<CreateShape*> shapes() {
        std::vector<CreateShape*> out;
        for (engine::GameObject* o : engine::FindGameObjectsWithTag("Line"))
            if (auto* cs = o->GetComponent<CreateShape>()) out.push_back(cs);
        std::sort(out.begin(), out.end(), [](CreateShape* a, CreateShape* b) {
            return a->transform()->position().x < b->transform()->position().x;
        });
        return out;
    }
    std::vector<int> counts() {
        std::vector<int> c;
        for (CreateShape* s : shapes()) c.push_back(s->Count);
        return c;
    }

    static std::string textOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : std::string("<none>"); }
    static std::string textOn(engine::GameObject* o) {
        if (!o) return "<none>";
        auto* t = o->GetComponent<engine::ui::Text>();
        return t ? t->text : std::string("<no text>");
    }

    // Puts a stand-in in place of the real component behind one of the game's hand-off links.
    template <class StandIn, class Link>
    StandIn* standIn(engine::GameObject* ob) {
        for (Link* real : ob->GetComponents<Link>()) ob->RemoveComponent(real);
        return ob->AddComponent<StandIn>();
    }
    // The same for a link found by type anywhere in the world (the web scoreboard).
    template <class StandIn, class Link>
    StandIn* standInOfType() {
        while (Link* real = engine::World::get().findObjectOfType<Link>(true))
            real->gameObject()->RemoveComponent(real);
        return engine::World::get().create("StandIn")->AddComponent<StandIn>();
    }

    // Misses cost nothing: for tests that let measures pass without pressing.
    void noDamage() {
        gc().ThisSongDate = std::make_shared<SongDate>(*gc().ThisSongDate);
        gc().ThisSongDate->HP_damage = 0;
    }

    // Runs whole measures: frames just longer than a measure, so each counts exactly one.
    void measures(int n) {
        const float L = 60 / gc().BPM;
        for (int i = 0; i < n; ++i) h->frame(L * 1.0001f);
    }

    std::unique_ptr<harness::Harness> h;
};
