// Every cell that shows a player's name keeps the name inside it, the widest one a player can
// choose (sixteen W) and the longest the ranking allows (twenty-five) alike: a name never runs
// out of its box onto a border or over the score beside it. Each screen is drawn with the name
// in its cell and again with the cell empty; every pixel the name changes must lie inside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameController.h"
#include "SaveKeys.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "online/RankingView.h"
#include "online/SampleRanking.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// One size for the renderer, the harness and the cell's rectangle, so that pixels and rectangle
// can be compared without scaling.
constexpr int kW = 1920, kH = 1080;

// One place where a name is shown. open must leave the screen with the object at path present and
// visible; screen is only the wording of a failure message.
struct Cell {
    const char* screen;
    std::function<void(harness::Harness&)> open;
    const char* path;  // the object whose text (or input field) shows the name
};

// For an input field this is the text inside it, whose own rectangle is the one measured, not the
// field's frame. Null when the object is missing or has neither component.
ui::Text* textOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* f = o->GetComponent<ui::InputField>()) return f->textComponent.get();
    return o->GetComponent<ui::Text>();
}

// Puts the name straight into the cell, past the game's own checks on names, and without telling
// the field's listeners. The object must have one of the two components, which the test makes sure
// of through textOf.
void show(GameObject* o, const std::string& name) {
    if (auto* f = o->GetComponent<ui::InputField>()) f->setTextWithoutNotify(name);
    else o->GetComponent<ui::Text>()->text = name;
}

std::vector<uint32_t> draw(platform::HeadlessBackend& b) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(b.render()) << b.error();
    EXPECT_TRUE(b.grab(px, w, h));
    return px;
}

// Compares the three colour bytes and ignores alpha. One channel more than 24 apart is enough: 200
// against 225 differs, 200 against 224 does not.
bool differs(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 24) return true;
    return false;
}

void gameOverWithBoard(harness::Harness& h) {
    SaveKeys::save(SaveKeys::SongDateNum, 1);
    SaveKeys::save(SaveKeys::isはじめから, false);
    SaveKeys::save(SaveKeys::SavedStage, std::string("FVWDBTN8NK"), 20);
    h.open("Game");
    h.frame();
    auto& gc = *FindWithTag(GameController::kTag)->GetComponent<GameController>();
    gc.HP = 1;
    ASSERT_TRUE(h.runUntil([&] { return gc.GameOverOb->activeSelf(); }, 120, 1.0f / 30));
    // An idle board is not enough: one of the cells is the name in a ranking row, so a row has to
    // exist too.
    ASSERT_TRUE(h.runUntil(
        [&] {
            auto* v = World::get().findObjectOfType<mezlib::Services::UI::RankingView>(true);
            return v && v->state == mezlib::Services::UI::State::Idle && h.find("Rank") != nullptr;
        },
        10, 1.0f / 30));
    h.frames(30);
}

// Shared by three cells, so the name editor is open in all of them, also when the player panel or
// the view's row is measured.
void sampleRanking(harness::Harness& h) {
    h.open("SampleRanking");
    ASSERT_TRUE(h.runUntil(
        [&] {
            auto* s = World::get().findObjectOfType<mezlib::Services::SampleRanking>(true);
            return s && s->state == mezlib::Services::SampleRanking::State::Idle;
        },
        5));
    ASSERT_TRUE(h.click("EditButton"));
    h.frames(5);
}

}  // namespace

// Each pair of cell and name gets its own harness, so no text or saved key carries over. The name
// is found by difference: a pixel belongs to it when it changes between the drawing with the name
// and the one without.
TEST(NameCells, ALongNameStaysInsideItsCell) {
    const Cell cells[] = {
        {"user-name scene", [](harness::Harness& h) { h.open("UserName"); }, "NameInput"},
        {"title data panel",
         [](harness::Harness& h) {
             h.open("newTitle");
             h.advance(0.5);
             // The waits around the clicks let each camera move finish before the next button is
             // pressed.
             ASSERT_TRUE(h.click("SettingsButton"));
             h.advance(1.2);
             ASSERT_TRUE(h.click("DataSettingsButton"));
             h.advance(0.8);
         },
         "DataPanel/ユーザー名"},
        {"ranking row on the game over", gameOverWithBoard, "RankingView/Rows/Viewport/Content/RankingViewData/DisplayName"},
        {"ranking name on the game over", gameOverWithBoard, "RankingView/DisplayName"},
        {"sample ranking player", sampleRanking, "PlayerPanel/DisplayName"},
        {"sample ranking name edit", sampleRanking, "NameEdit/NameInput"},
        {"sample ranking view row", sampleRanking, "RankingViewPanel/RankingView/Rows/Viewport/Content/RankingViewData/DisplayName"},
    };
    platform::HeadlessBackend backend(kW, kH);
    ASSERT_TRUE(backend.ok()) << backend.error();
    for (const Cell& c : cells) {
        for (const char* name : {"WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMMMMMMMMMMM"}) {
            SCOPED_TRACE(std::string(c.screen) + ", " + name);
            harness::Harness h;
            h.setScreenSize({kW, kH});
            SaveKeys::save(SaveKeys::LangNum, 1);
            SaveKeys::save(SaveKeys::Device_num, 1);
            // A short name is saved; the long ones are put in after the screen is open.
            SaveKeys::save(SaveKeys::UserName, std::string("Gyre"));
            c.open(h);
            // A failed ASSERT in an opener returns only from the opener, so the test has to stop
            // here itself, before it looks for a cell on a half-opened screen.
            if (HasFatalFailure()) return;
            GameObject* o = h.findPath(c.path);
            ASSERT_NE(o, nullptr) << c.path;
            ui::Text* t = textOf(o);
            ASSERT_NE(t, nullptr);
            Vec2 q[4];
            ASSERT_TRUE(ui::screenQuad(*t->rectTransform(), {kW, kH}, q));
            // Smallest upright box around the four corners, whatever order they come in.
            float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
            for (Vec2 p : q) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);

            // No frame between the two drawings: nothing else on the screen moves.
            // A first drawing settles the sizes texts are rasterised at.
            show(o, name);
            draw(backend);
            const std::vector<uint32_t> with = draw(backend);
            show(o, "");
            const std::vector<uint32_t> without = draw(backend);

            // The bounds start inside out, so the first stray pixel sets all four.
            int inside = 0, outside = 0, rightmost = -1, ox0 = kW, ox1 = -1, oy0 = kH, oy1 = -1;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
                    if (!differs(with[i], without[i])) continue;
                    // The picture's rows run from the top: row 0 becomes 1079 and row 1079 becomes
                    // 0.
                    const float wy = static_cast<float>(kH - 1 - y);  // origin bottom-left
                    // One pixel of slack on each side for edges between pixels: with x0 at 100.5,
                    // column 100 still counts as inside.
                    const bool in = x >= x0 - 1 && x <= x1 + 1 && wy >= y0 - 1 && wy <= y1 + 1;
                    (in ? inside : outside) += 1;
                    if (!in) ox0 = std::min(ox0, x), ox1 = std::max(ox1, x), oy0 = std::min(oy0, y), oy1 = std::max(oy1, y);
                    if (in) rightmost = std::max(rightmost, x);
                }
            // Without this, a name that was not drawn at all would pass, since it leaves no pixel
            // outside either.
            EXPECT_GT(inside, 200) << "the name is drawn";
            EXPECT_EQ(outside, 0) << "pixels of the name outside its cell (" << x0 << ".." << x1 << ") at " << ox0 << ".." << ox1 << " x " << oy0 << ".." << oy1;
        }
    }
}
