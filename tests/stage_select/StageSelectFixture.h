// The title scene opened through the harness, with quick ways into stage select and to its
// cards and polygons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SongPrefab.h"
#include "data/DataBase.h"
#include "data/SaveKeys.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "newTitleController.h"
#include "support/Harness.h"

class StageSelectTest : public ::testing::Test {
protected:
    void SetUp() override { h = std::make_unique<harness::Harness>(); }
    void TearDown() override { h.reset(); }

    void openTitle() {
        h->open("newTitle");
        h->frame();
    }
    // From the title into stage select with the title's play button, to the end of the turn.
    void openStageSelect() {
        openTitle();
        ASSERT_TRUE(h->click("PlayButton"));
        h->advance(1.1);
        ASSERT_FALSE(tc().is_dontpush);
    }

    newTitleController& tc() { return *engine::World::get().findObjectOfType<newTitleController>(); }
    DataBase& db() { return *engine::FindWithTag(DataBase::kTag)->GetComponent<DataBase>(); }

    std::vector<SongPrefab*> cards() {
        std::vector<SongPrefab*> out;
        for (engine::GameObject* o : engine::FindGameObjectsWithTag(SongPrefab::kTag))
            if (auto* c = o->GetComponent<SongPrefab>(); c && !o->destroyed()) out.push_back(c);
        return out;
    }
    SongPrefab* cardAt(int vertex) {
        for (SongPrefab* c : cards())
            if (c->angle == vertex) return c;
        return nullptr;
    }
    SongPrefab* topCard() { return cardAt(tc().octagon_point); }
    static std::string textOf(const engine::Ref<engine::GameObject>& o) {
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    // The song a card shows, by its title.
    std::string titleOn(SongPrefab* c) { return c ? textOf(c->タイトル) : "<no card>"; }
    std::string titleOf(int song) {
        const SongDate& sd = *db().SongList[static_cast<size_t>(song)];
        return SaveKeys::load(SaveKeys::LangNum) == 0 ? sd.タイトル : sd.タイトル_eng;
    }

    std::unique_ptr<harness::Harness> h;
};
