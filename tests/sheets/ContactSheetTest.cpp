// Contact sheets of every screen of the game: for each window shape and language, the boot
// scenes, the title with its settings panels and dialogs, stage select on each song type and the
// decide, the game with its menu, every end screen with its ranking, the training editor with its
// panels, calibration, the settings scenes, the older title, the training setup and the two
// sample screens, each drawn headless by the software renderer and labelled with its name, on
// one picture: screens/contact-<shape>-<lang>.png under the build folder.
//
// The player's name is sixteen wide letters and other players carry long names, so every cell
// that shows a name shows the widest one it can get.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "ContactSheet.h"
#include "GameController.h"
#include "SaveKeys.h"
#include "backend/RankingStore.h"
#include "engine/World.h"
#include "newTitleController.h"
#include "online/RankingView.h"
#include "online/SampleRanking.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/Autoplay.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// One row of the table at the foot of the file: w and h size both the renderer's picture and the
// harness's screen, name goes into the output paths, and tileWidth and columns only shape the
// sheet.
struct WindowShape {
    const char* name;
    int w, h;
    int tileWidth, columns;
};

constexpr const char* kWideName = "WWWWWWWWWWWWWWWW";
// Song IDs, used both as the per-song part of a save key and as the name of the ranking board;
// they are entries 1 and 11 of the list in openSong.
constexpr const char* kEndless = "FVWDBTN8NK";
constexpr const char* kAccuracy = "RUBEEMZ9CW";

// The state of one sheet, for one shape and one language. The renderer and the sheet last for the
// whole tour, while the harness, and with it the game world, is replaced by each call to fresh().
// Sections follow one pattern: fresh(), save the keys the scene reads, open it, run frames,
// snap().
class Tour {
public:
    Tour(const WindowShape& shape, int lang)
        : shape_(shape), lang_(lang), backend_(shape.w, shape.h), sheet_(shape.tileWidth, shape.w, shape.h, shape.columns) {}

    bool ready(std::string& why) {
        why = backend_.error();
        return backend_.ok();
    }

    // A fresh world and save folder, with the language, the device and the player's name saved.
    harness::Harness& fresh(bool withLanguage = true) {
        // The old harness goes before the new one is built; a plain assignment would have both
        // alive for a moment, though the world is reached through the one World::get().
        h_.reset();
        h_ = std::make_unique<harness::Harness>();
        h_->setScreenSize({static_cast<float>(shape_.w), static_cast<float>(shape_.h)});
        // With false nothing is saved, so the scene opens as on a first start and lang_ has no
        // part in its picture.
        if (withLanguage) {
            SaveKeys::save(SaveKeys::LangNum, lang_);
            SaveKeys::save(SaveKeys::Device_num, 1);
            SaveKeys::save(SaveKeys::isMobile, false);
            SaveKeys::save(SaveKeys::UserName, std::string(kWideName));
        }
        return *h_;
    }
    // Valid only after a first fresh(), and a reference taken from it dies at the next one.
    harness::Harness& h() { return *h_; }

    // Draws the world as it stands, without running a frame, so callers advance first. A failed
    // ASSERT leaves only this method: the test is marked failed, the tile is missing and the tour
    // goes on.
    void snap(const std::string& label) {
        ASSERT_TRUE(backend_.render()) << backend_.error();
        std::vector<uint32_t> px;
        int w = 0, hgt = 0;
        ASSERT_TRUE(backend_.grab(px, w, hgt));
        sheet_.add(label, px, w, hgt);
        // With the variable set to any value, each screen is also written at full size. The label
        // becomes the file name, so "newTitle Play & sound + keys" turns into
        // newTitle_Play___sound___keys.png; labels that differ only in punctuation would overwrite
        // each other.
        if (std::getenv("GYRELUNE_CONTACT_FULL")) {
            const std::string dir = std::string("screens/contact-") + shape_.name + "-" + langName();
            std::filesystem::create_directories(dir);
            std::string file = label;
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold for non-ASCII bytes.
            for (char& c : file)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            backend_.savePNG(dir + "/" + file + ".png");
        }
    }

    // Paths are relative to the working directory. Called once, after the last snap, since tiles
    // added later would not be in the file.
    void save() {
        std::filesystem::create_directories("screens");
        const std::string path = std::string("screens/contact-") + shape_.name + "-" + langName() + ".png";
        ASSERT_TRUE(sheet_.save(path)) << path;
        std::cout << "wrote " << std::filesystem::absolute(path) << " (" << sheet_.tiles() << " screens)\n";
    }

    // Looks the controller up anew at each call, so it follows scene changes, but dereferences
    // without a check: the Game scene must be open, and newTitle for tc().
    GameController& gc() { return *FindWithTag(GameController::kTag)->GetComponent<GameController>(); }
    newTitleController& tc() { return *World::get().findObjectOfType<newTitleController>(); }

    // Other players on a board, some with long names, straight into this machine's ranking.
    void others(const std::string& board, std::initializer_list<int> values) {
        // Opens the database file of the current harness, so the call has to come after fresh() or
        // openSong(), which start a new save folder.
        ranking::SqliteRankingStore store((h_->dataDir() / "ranking.db").string());
        ASSERT_TRUE(store.ok());
        const char* names[] = {"Calloway_Nightingale", "三拍子がとても好きな人", "MMMMMMMMMMMMMMMM", "5against4",
                               "ねこねこ", "Mezzo", "hemiola"};
        int i = 0;
        for (int v : values) {
            // The device ids repeat from call to call: in samples(), other-0 gets 4000 on the
            // first board and 5200 on the second.
            auto s = store.loginWithDevice("other-" + std::to_string(i), "Other", true);
            ASSERT_TRUE(s.ok());
            ASSERT_TRUE(store.setDisplayName(s.value.playerId, names[i % 7]).ok());
            ASSERT_TRUE(store.setStatistics(s.value.playerId, {{board, v}}).ok());
            ++i;
        }
    }
    bool boardShown() {
        auto* v = World::get().findObjectOfType<mezlib::Services::UI::RankingView>(true);
        // Idle alone is not enough, as the search can return a board that is still hidden; it must
        // also be active up through its parents.
        return v && v->gameObject()->activeInHierarchy() && v->state == mezlib::Services::UI::State::Idle;
    }

    const char* langName() const { return lang_ == 0 ? "ja" : "en"; }
    int lang() const { return lang_; }

private:
    WindowShape shape_;
    int lang_;
    platform::HeadlessBackend backend_;
    sheets::ContactSheet sheet_;
    std::unique_ptr<harness::Harness> h_;
};

// The first two scenes each get a world with nothing saved. The three user-name pictures share one
// world, and the wide name is only typed there; the register button is pressed just once, with
// "x!", for the refusal.
void bootScenes(Tour& t) {
    t.fresh(false).open("DeviceSelect");
    t.h().frames(3);
    t.snap("DeviceSelect");
    t.fresh(false).open("Language");
    t.h().frames(3);
    t.snap("Language");
    harness::Harness& h = t.fresh();
    h.open("UserName");
    h.frames(3);
    t.snap("UserName");
    ASSERT_TRUE(h.type("NameInput", kWideName, false));
    h.frames(2);
    t.snap("UserName wide name");
    ASSERT_TRUE(h.type("NameInput", "x!", false));
    ASSERT_TRUE(h.click("RegisterButton"));
    h.frames(3);
    t.snap("UserName refused");
}

void title(Tour& t) {
    harness::Harness& h = t.fresh();
    h.open("newTitle");
    h.advance(0.8);
    t.snap("newTitle");
    ASSERT_TRUE(h.click("SettingsButton"));
    h.advance(1.2);
    t.snap("newTitle settings side");
    struct Panel {
        const char* button;
        const char* label;
    } panels[] = {{"DisplaySettingsButton", "Display & language"},
                  {"PlaySettingsButton", "Play & sound + keys"},
                  {"KeyConfigButton", "Play keys"},
                  {"DataSettingsButton", "Data"}};
    for (const Panel& p : panels) {
        ASSERT_TRUE(h.click(p.button)) << p.button;
        h.advance(0.8);
        t.snap(std::string("newTitle ") + p.label);
        if (std::string(p.button) == "DisplaySettingsButton") {
            ASSERT_TRUE(h.click("Lang_dropdown"));
            h.frames(3);
            t.snap("newTitle language list");
            // The second click closes the list again, so that it does not cover the panel for the
            // steps that follow.
            ASSERT_TRUE(h.click("Lang_dropdown"));
            h.frames(3);
        }
        if (std::string(p.button) == "KeyConfigButton") {
            ASSERT_TRUE(h.click("KeyButton0"));
            h.frames(2);
            t.snap("newTitle key prompt");
            h.pressKey('x');
            h.frames(2);
            ASSERT_TRUE(h.click("SaveKeyButton"));
            h.advance(0.4);
            t.snap("newTitle keys refused");
        }
        // Data stands last in the table because confirming here deletes the progress saved in this
        // world.
        if (std::string(p.button) == "DataSettingsButton") {
            ASSERT_TRUE(h.click("DeleteButton"));
            h.frames(3);
            t.snap("newTitle delete dialog");
            ASSERT_TRUE(h.click("DeleteConfirm"));
            h.advance(0.3);
            t.snap("newTitle progress deleted");
        }
        // Each round starts from the settings side, where the next panel's button is, so the
        // camera has to travel back and finish its move first.
        t.tc().Camera_back();
        h.advance(0.8);
    }
}

void stageSelect(Tour& t) {
    for (int type = 0; type < 5; ++type) {
        harness::Harness& h = t.fresh();
        SaveKeys::save(SaveKeys::select_num_saved, type);
        // Progress for the cards to show: 37 measures on the endless song, and 9876, which is
        // shown as 98.76%.
        SaveKeys::save(SaveKeys::High_Total_BeatCnt, kEndless, 37);
        SaveKeys::save(SaveKeys::Accuracy, kAccuracy, 9876);
        h.open("newTitle");
        h.frame();
        ASSERT_TRUE(h.click("PlayButton"));
        h.advance(1.2);
        t.snap("stage select type " + std::to_string(type + 1));
        // Deciding leads on into the game scene, so it is done once, after the last type's
        // picture, and caught 0.6 seconds into the effect.
        if (type == 4) {
            ASSERT_TRUE(h.click("はじめから"));
            h.advance(0.6);
            t.snap("decide");
        }
    }
}

// Opens the game on a song from 0 to 11, in a new world. Stage 0 starts from the beginning; a
// higher one is stored as the song's resume point, so openSong(t, 1, 41) saves 41 under
// FVWDBTN8NK. The keys must be saved before the scene opens, and references to the previous
// harness are dead afterwards.
void openSong(Tour& t, int song, int stage) {
    harness::Harness& h = t.fresh();
    SaveKeys::save(SaveKeys::SongDateNum, song);
    SaveKeys::save(SaveKeys::isはじめから, stage == 0);
    if (stage > 0) {
        // In song order, since the song number indexes it directly.
        static const char* ids[] = {"CG3HMQAVHL", "FVWDBTN8NK", "ZVT2DMT9MW", "7YCF9LGYYR", "EQM7SGD4WR", "2Z9PGKG76S",
                                    "HMEBZ2M6WA", "PK8B7LZCKN", "58X8MC2F6G", "PGDNRDNRDY", "5RC54DEW3Y", "RUBEEMZ9CW"};
        SaveKeys::save(SaveKeys::SavedStage, std::string(ids[song]), stage);
    }
    h.open("Game");
}

void game(Tour& t) {
    openSong(t, 1, 41);
    harness::Autoplay play(t.h());
    // Waits until the practice part is over and half a beat of play has passed: at 80 BPM that is
    // 0.5 * 60 / 80 = 0.375 seconds. The result is not checked, so after 20 seconds the picture is
    // taken anyway.
    play.runUntil([&] { return !t.gc().is_訓練中 && t.gc().game_time > 0.5f * 60 / t.gc().BPM; }, 20, 1.0f / 30);
    t.snap("Game five shapes");
    ASSERT_TRUE(t.h().click("MenuButtonBody"));
    t.h().advance(0.4);
    t.snap("Game menu");

    openSong(t, 9, 14);
    t.h().advance(7.0, 1.0f / 30);
    t.snap("Game white stealth song");
}

void endScreens(Tour& t) {
    // An endless song's game over, with its board.
    {
        openSong(t, 1, 20);
        t.others(kEndless, {412, 260, 188, 97, 41, 12, 3});
        t.h().frame();
        // With one HP left and nobody playing, the run soon ends by itself.
        t.gc().HP = 1;
        ASSERT_TRUE(t.h().runUntil([&] { return t.gc().GameOverOb->activeSelf(); }, 120, 1.0f / 30));
        // Unlike the game over, the board is not asserted: if it is not up within 10 seconds, the
        // screen is drawn as it is.
        t.h().runUntil([&] { return t.boardShown(); }, 10, 1.0f / 30);
        t.h().frames(20);
        t.snap("game over + ranking");
    }
    // A clearable song's game over and its clear.
    openSong(t, 0, 12);
    t.h().frame();
    t.gc().HP = 1;
    // A song that can be cleared ends on a panel of its own, GameOverOb_c, not on GameOverOb.
    ASSERT_TRUE(t.h().runUntil([&] { return t.gc().GameOverOb_c->activeSelf(); }, 120, 1.0f / 30));
    t.h().frames(30);
    t.snap("game over (clearable)");
    {
        // Resumes close to the song's end, so that Autoplay reaches the clear within the 60
        // seconds.
        openSong(t, 0, 25);
        harness::Autoplay play(t.h());
        ASSERT_TRUE(play.runUntil([&] { return t.gc().GameClearOb->activeSelf(); }, 60, 1.0f / 60));
        t.h().frames(30);
        t.snap("clear");
    }
    // The accuracy result, with its board.
    {
        openSong(t, 11, 0);
        t.others(kAccuracy, {9980, 9712, 9150, 8033, 7000, 6500});
        harness::Autoplay play(t.h());
        // This song has no clear panel to wait for: even a run played through ends on GameOverOb.
        ASSERT_TRUE(play.runUntil([&] { return t.gc().GameOverOb->activeSelf(); }, 80, 1.0f / 60));
        t.h().runUntil([&] { return t.boardShown(); }, 10, 1.0f / 30);
        t.h().frames(20);
        t.snap("accuracy result + ranking");
    }
}

void training(Tour& t) {
    harness::Harness& h = t.fresh();
    SaveKeys::save(SaveKeys::isTraining, true);
    // Slots 0, 1 and 3 get 3, 4 and 5 beats, slot 1 with a back beat; slot 2 stays unset, so the
    // editor shows a gap as well.
    SaveKeys::save(SaveKeys::SetBeat, 0, 3);
    SaveKeys::save(SaveKeys::SetBeat, 1, 4);
    SaveKeys::save(SaveKeys::SetBackBeat, 1, true);
    SaveKeys::save(SaveKeys::SetBeat, 3, 5);
    h.open("Game");
    h.advance(1.0, 1.0f / 30);
    t.snap("training");
    ASSERT_TRUE(h.click("TrainingSettingButton"));
    h.frames(5);
    t.snap("training editor");
    ASSERT_TRUE(h.click("Slot1/Beat"));
    h.frames(3);
    t.snap("training editor slot list");
    ASSERT_TRUE(h.click("Slot1/Beat"));
    h.frames(3);
    ASSERT_TRUE(h.setToggle("ドラムToggle", true));
    h.frames(3);
    t.snap("training editor drums");
    ASSERT_TRUE(h.click("休符Button"));
    h.advance(0.5);
    t.snap("training editor rest mode");

    // From here on h refers to a destroyed harness; only c may be used.
    harness::Harness& c = t.fresh();
    SaveKeys::save(SaveKeys::isOffset, true);
    SaveKeys::save(SaveKeys::SongDateNum, 1);
    c.open("Game");
    c.advance(2.2, 1.0f / 30);
    t.snap("calibration");
}

void settingsScenes(Tour& t) {
    for (const char* scene : {"KeyConfig", "AdvancedSetting", "OldTitle", "Training"}) {
        harness::Harness& h = t.fresh();
        h.open(scene);
        h.frames(20);
        t.snap(scene);
    }
    harness::Harness& h = t.fresh();
    // Overrides the device that fresh() saved, and must come before the scene opens.
    SaveKeys::save(SaveKeys::Device_num, 0);
    h.open("KeyConfig");
    h.frames(20);
    t.snap("KeyConfig (touch)");
}

void samples(Tour& t) {
    harness::Harness& h = t.fresh();
    // Both boards are filled before the scene opens and loads them.
    t.others("SampleBoardA", {4000, 3630, 3260, 2890, 2520});
    t.others("SampleRankingView", {5200, 4300, 3400, 2500});
    h.open("SampleRanking");
    h.runUntil(
        [&] {
            auto* s = World::get().findObjectOfType<mezlib::Services::SampleRanking>(true);
            return s && s->state == mezlib::Services::SampleRanking::State::Idle;
        },
        5);
    h.frames(20);
    t.snap("SampleRanking");
    ASSERT_TRUE(h.click("EditButton"));
    ASSERT_TRUE(h.type("NameInput", "WWWWWWWWWWWWWWWWWWWWWWWWW", false));
    h.frames(5);
    t.snap("SampleRanking name edit");
    t.fresh().open("QuickStart");
    t.h().frames(20);
    t.snap("QuickStart");
}

// Every section starts with its own fresh(), so their order decides only the order of the tiles.
// An ASSERT that fails inside one ends just that section; the later ones still run and the sheet
// is still written.
void makeSheets(const WindowShape& shape) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        Tour t(shape, lang);
        std::string why;
        ASSERT_TRUE(t.ready(why)) << why;
        bootScenes(t);
        title(t);
        stageSelect(t);
        game(t);
        endScreens(t);
        training(t);
        settingsScenes(t);
        samples(t);
        t.save();
    }
}

}  // namespace

// Tile widths and columns are paired to keep the sheets about equally wide: 5 * 480 = 2400 pixels
// of tiles here, 8 * 270 = 2160 for portrait. A 1920x1080 screen at 480 wide is a quarter of its
// size, 270 high.
TEST(ContactSheets, Wide16x9) { makeSheets({"16x9", 1920, 1080, 480, 5}); }
TEST(ContactSheets, Classic4x3) { makeSheets({"4x3", 1440, 1080, 400, 6}); }
TEST(ContactSheets, Ultrawide21x9) { makeSheets({"21x9", 2560, 1080, 560, 4}); }
TEST(ContactSheets, Portrait9x16) { makeSheets({"9x16", 1080, 1920, 270, 8}); }
