// The end of the course of an accuracy-ranked or clearable song: the accuracy result and the
// clear screen.
#include <cstdio>
#include <string>

#include "GameController.h"
#include "HandOffs.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Hundredths of a percent as a number with two decimals ("66.66").
std::string percentText(float hundredths) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(hundredths / 100.0f));
    return buf;
}

std::string countsText(int good, int miss) {
    return "Good: " + std::to_string(good) + "　  Bad: " + std::to_string(miss);
}

}  // namespace

// Halts the time scale, fills the result texts and saves the outcome. The best accuracy is read
// before the new one is written, so the comparison further down is against earlier runs.
void GameController::showAccuracyResult() {
    const SongDate& song = *ThisSongDate;
    if (GameObject* ad = AdOb.get())
        if (AdvertLink* advert = ad->GetComponent<AdvertLink>()) advert->ShowAds();

    const int all = good_count + miss_count;
    // Accuracy is a whole number of hundredths of a percent, cut and not rounded: 2 good and 1
    // miss give 6666.67, stored as 6666 and shown as 66.66. With no judgement at all it is 0,
    // which avoids converting 0/0 to an int.
    const int accuracy =
        all == 0 ? 0 : static_cast<int>(static_cast<float>(good_count) / static_cast<float>(all) * 10000.0f);

    if (!song.isWhiteMode) widgets::setActive(GameOverPPV, true);
    Time::setTimeScale(0);
    widgets::setActive(GameOverOb, true);

    widgets::setTextOn(GameOverTitle.get(), lang_num == 1 ? song.タイトル_eng : song.タイトル);
    widgets::setTextOn(GameOverPoly.get(), countsText(good_count, miss_count));

    const int stored = SaveKeys::loadInRange(SaveKeys::Accuracy, song.ID, SaveKeys::AccuracyRange);
    auto accuracyLine = [&](float v) {
        return lang_num == 1 ? "Accuracy: " + percentText(v) + " percent" : "今回の成功率　" + percentText(v) + "パーセント";
    };
    auto bestLine = [&](float v) {
        return lang_num == 1 ? "High Score: " + percentText(v) + " percent" : "ハイスコア　" + percentText(v) + "パーセント";
    };
    if (lang_num == 0 || lang_num == 1) {
        widgets::setTextOn(GameOverScore.get(), accuracyLine(static_cast<float>(accuracy)));
        widgets::setTextOn(GameOverHighScore.get(), bestLine(static_cast<float>(stored)));
    }

    widgets::setTextOn(GameOver精度.get(), "");
    // The song counts as cleared whatever the accuracy, since reaching this point is enough.
    SaveKeys::save(SaveKeys::isクリア, song.ID, true);
    widgets::setActive(MenuButton, false);
    widgets::setActive(MenuCanvas, false);

    now_accuracy = accuracy;
    High_accuracy = static_cast<float>(stored);
    // Only a strictly higher accuracy is saved; a tie leaves the stored value and gets no record
    // mark. With 6666 stored, 7000 is written and both score lines are set again, the high score
    // now showing 70.00.
    if (static_cast<float>(accuracy) > High_accuracy) {
        SaveKeys::save(SaveKeys::Accuracy, song.ID, accuracy);
        if (lang_num == 0 || lang_num == 1) {
            const std::string mark = lang_num == 1 ? "　<size=6><color=#FF94FA>NEW RECORD</color></size>"
                                                   : "　<size=6><color=#FF94FA>記録更新!!</color></size>";
            widgets::setTextOn(GameOverScore.get(), accuracyLine(static_cast<float>(accuracy)) + mark);
            widgets::setTextOn(GameOverHighScore.get(), bestLine(static_cast<float>(accuracy)));
        }
    }

    widgets::setActive(PlayfabOb, true);
}

// Unlike the accuracy result, this saves a measure count and leaves PlayfabOb as it is.
void GameController::showClearScreen() {
    const SongDate& song = *ThisSongDate;
    if (GameObject* ad = AdOb.get())
        if (AdvertLink* advert = ad->GetComponent<AdvertLink>()) advert->ShowAds();

    if (!song.isWhiteMode) widgets::setActive(GameOverPPV, true);
    Time::setTimeScale(0);
    widgets::setActive(GameClearOb, true);

    widgets::setTextOn(GameClear精度.get(), countsText(good_count, miss_count));
    widgets::setTextOn(GameClearTitle.get(), lang_num == 1 ? song.タイトル_eng : song.タイトル);

    SaveKeys::save(SaveKeys::isクリア, song.ID, true);
    // The saved high score never drops here: with 40 saved and 33 measures reached, 40 is written
    // back.
    const int best =
        std::max(SaveKeys::loadInRange(SaveKeys::High_Total_BeatCnt, song.ID, SaveKeys::HighScoreRange),
                 Total_BeatCnt);
    // Must precede scored_all_highscore, which adds up the saved scores and would otherwise miss
    // this run.
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, song.ID, best);
    scored_all_highscore();

    widgets::setActive(MenuButton, false);
    widgets::setActive(MenuCanvas, false);
}
