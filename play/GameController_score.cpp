// The bookkeeping of judgements: good and miss counts, HP or the miss-ratio gauge, the stage's HP
// bonus, the game-over screen, and the two ways out of an end screen.
#include <string>

#include "GameController.h"
#include "HandOffs.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {
const std::string kNewRecordJa = "　<size=6><color=#FF94FA>記録更新!!</color></size>";
const std::string kNewRecordEn = "　<size=6><color=#FF94FA>NEW RECORD</color></size>";
}  // namespace

void GameController::set_good() {
    // Judgements in practice measures leave the count as it is; set_miss and plus_score hold to
    // the same rule.
    if (is_訓練中) return;
    ++good_count;
    if (isTraining) widgets::setText(GoodTMP, "Good " + std::to_string(good_count));
}

void GameController::set_miss() {
    if (is_訓練中) return;
    ++miss_count;
    if (isTraining) widgets::setText(MissTMP, "Miss " + std::to_string(miss_count));
}

// Type 100 restores HP, any other type costs HP. In ratio mode the gauge comes from the counts, so
// set_good or set_miss has to run first for the new judgement to show.
void GameController::plus_score(int type) {
    if (is_訓練中 || isTraining || isOffset) return;
    if (isQorvan || ThisSongDate->is精度ランキング) {
        const int all = miss_count + good_count;
        // One miss in four judgements fills a quarter of the gauge; HP is untouched, so this
        // branch never leads to game over.
        setGaugeFill(all > 0 ? static_cast<float>(miss_count) / static_cast<float>(all) : 0.0f);
        return;
    }
    // With HP 50, HP_damage 10 and damage_補正 2, a miss leaves 38 and the gauge fills to 0.62.
    if (type == 100)
        HP += ThisSongDate->HP_restore;
    else
        HP -= ThisSongDate->HP_damage + damage_補正;
    // Once HP has run out, gameOverShown_ keeps further misses from running gameOver again.
    if (HP >= 100) {
        HP = 100;
    } else if (HP <= 0 && !gameOverShown_) {
        gameOver();
    }
    setGaugeFill((100 - HP) / 100);
}

void GameController::restore() {
    // The stage bonus is capped: 95 plus 10 gives 100 and an empty gauge.
    HP = std::min(100.0f, HP + ThisSongDate->HP_stage_restore);
    setGaugeFill((100 - HP) / 100);
}

void GameController::gameOver() {
    gameOverShown_ = true;
    const SongDate& song = *ThisSongDate;
    widgets::setActive(MenuButton, false);
    widgets::setActive(MenuCanvas, false);
    if (GameObject* ad = AdOb.get())
        if (AdvertLink* advert = ad->GetComponent<AdvertLink>()) advert->ShowAds();

    const bool clearable = song.isクリア;
    // Clearable songs have their own set of end widgets, the members ending in _c.
    widgets::setActive(clearable ? GameOverOb_c : GameOverOb, true);

    widgets::setActive(PPV, false);
    if (!song.isWhiteMode) widgets::setActive(GameOverPPV, true);
    Time::setTimeScale(0);
    if (isMobile && BarriorOb) {
        widgets::setActive(BarriorOb, true);
        // The callback holds its own reference to the barrier and checks it, since the scene may
        // change within the second.
        Ref<GameObject> barrier = BarriorOb;
        Tweens::delayedCall(1.0f, [barrier] {
            if (barrier) barrier->SetActive(false);
        });
    }

    int best = SaveKeys::loadInRange(SaveKeys::High_Total_BeatCnt, song.ID, SaveKeys::HighScoreRange);
    bool isNew = false;
    // Reaching the saved best again counts as a record, unlike accuracy, where a tie does not.
    if (Total_BeatCnt >= best) {
        SaveKeys::save(SaveKeys::High_Total_BeatCnt, song.ID, Total_BeatCnt);
        best = Total_BeatCnt;
        isNew = true;
    }
    // setRanking takes the measure score from this member.
    if (!clearable) High_Total_BeatCnt = best;

    GameObject* title = (clearable ? GameOverTitle_c : GameOverTitle).get();
    GameObject* score = (clearable ? GameOverScore_c : GameOverScore).get();
    GameObject* high = (clearable ? GameOverHighScore_c : GameOverHighScore).get();
    GameObject* poly = (clearable ? GameOverPoly_c : GameOverPoly).get();
    GameObject* counts = (clearable ? GameOver精度_c : GameOver精度).get();
    const std::string n = std::to_string(Total_BeatCnt);
    const std::string b = std::to_string(best);
    if (lang_num == 0) {
        widgets::setTextOn(title, song.タイトル);
        widgets::setTextOn(score, "今回のスコア　" + n + "小節" + (isNew ? kNewRecordJa : ""));
        widgets::setTextOn(high, "ハイスコア　" + b + "小節");
        widgets::setTextOn(poly, "最後のポリリズム　" + 現在のポリリズム());
    } else if (lang_num == 1) {
        widgets::setTextOn(title, song.タイトル_eng);
        widgets::setTextOn(score, "Score:　" + n + " measures" + (isNew ? kNewRecordEn : ""));
        widgets::setTextOn(high, "Highscore:　" + b + "measures");
        widgets::setTextOn(poly, "The Last Polyrhythm:　" + 現在のポリリズム());
    }
    widgets::setTextOn(counts,
                       "Good: " + std::to_string(good_count) + " 　 Bad: " + std::to_string(miss_count));

    if (!clearable) widgets::setActive(PlayfabOb, true);
    // Stores best even without a record, so the range-checked value is what scored_all_highscore
    // then reads.
    SaveKeys::save(SaveKeys::High_Total_BeatCnt, song.ID, best);
    scored_all_highscore();
}

void GameController::retry() {
    // Reloading runs Awake and Start again, which put the time scale back to 1 and read the
    // settings afresh.
    SceneManager::LoadScene("Game");
}

void GameController::home() {
    SceneManager::LoadScene("newTitle");
}

std::string GameController::PlayingTitle() const {
    if (lang_num == 1) return "♪Playing: <color=#c6fdff>" + ThisSongDate->タイトル_eng + "</color>";
    if (lang_num == 0) return "♪プレイ中: <color=#c6fdff>" + ThisSongDate->タイトル + "</color>";
    return "";
}

// The fill stands for damage or misses: 0 is full health, 1 is none left.
void GameController::setGaugeFill(float fill) {
    widgets::setFillOn(ゲージOb.get(), fill);
}
