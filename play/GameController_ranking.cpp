// Handing a finished run on: the leaderboard in three steps, the rank texts, the total measure
// score for the web scoreboard, and the share text.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DataBase.h"
#include "GameController.h"
#include "HandOffs.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/ServiceSettings.h"
#include "engine/Tween.h"
#include "engine/World.h"

using namespace engine;

namespace {

std::string twoDecimals(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop would not end.
    if (from.empty()) return;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// A hashtag from a title: blanks become underscores, exclamation and question marks and
// apostrophes go.
std::string hashtagOf(std::string title) {
    // For example, "What's new?" becomes "Whats_new".
    replaceAll(title, " ", "_");
    for (const char* gone : {"!", "！", "?", "？", "'", "’"}) replaceAll(title, gone, "");
    return title;
}

const std::string& entryOr(const std::vector<std::string>& list, int i) {
    // Static, so that the returned reference is still valid after the call.
    static const std::string none;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

// The address of the maker's page for the game.
std::string makerPage() {
    return engine::ServiceSettings::get().makerPageHost + "/gyrelune/";
}

}  // namespace

// Works in three steps, two seconds apart: the view gets its restore score at once, then the best
// score, and is then shown while the loading text is hidden. Without a view nothing happens.
void GameController::setRanking() {
    RankingViewLink* view = rankingView.get();
    if (!view) return;
    // Reads accuracy from the saves but measures from the member High_Total_BeatCnt, which
    // gameOver sets for songs that are not clearable, so that has to happen before this runs.
    auto best = [](const GameController& g) {
        const SongDate& song = *g.ThisSongDate;
        return song.is精度ランキング ? SaveKeys::loadInRange(SaveKeys::Accuracy, song.ID, SaveKeys::AccuracyRange)
                                   : g.High_Total_BeatCnt;
    };
    view->restoreScore = best(*this);
    view->UpdateScore(-1);
    // The controller can be gone before the delayed calls run, for instance after retry or home
    // loads a scene, so each call checks self and the view again.
    Ref<GameController> self(this);
    Tweens::delayedCall(2.0f, [self, best] {
        if (!self || !self->rankingView) return;
        RankingViewLink* v = self->rankingView.get();
        v->GetPlayerRank();
        v->UpdateScore(best(*self));
        Tweens::delayedCall(2.0f, [self] {
            if (!self || !self->rankingView) return;
            RankingViewLink* v2 = self->rankingView.get();
            v2->OnNameUpdate();
            v2->GetPlayerRank();
            if (GameObject* viewOb = v2->gameObject()) viewOb->SetActive(true);
            widgets::setActive(self->ランキング読み込み中, false);
        });
    });
}

void GameController::setRankingMistake() { widgets::setTextOn(ランキング読み込み中.get(), "読み込み失敗"); }

void GameController::set_あなたは現在(int rank) {
    // Rank 25 of 200 players gives 12.50. With a total of 0 the division is skipped and the
    // percentage line is blank, so set_TotalPlayer has to come first for it to show.
    const std::string pct =
        TotalPlayerCount != 0
            ? twoDecimals(static_cast<float>(rank) / static_cast<float>(TotalPlayerCount) * 100.0f)
            : "";
    if (lang_num == 0) {
        widgets::setText(あなたは現在, "あなたは現在…" + std::to_string(rank) + "位");
        widgets::setText(あなたは上位, TotalPlayerCount != 0 ? "上位" + pct + "%のプレイヤーです。" : "");
    } else if (lang_num == 1) {
        widgets::setText(あなたは現在, "Your Rank: " + std::to_string(rank));
        widgets::setText(あなたは上位, TotalPlayerCount != 0 ? "You are a top " + pct + "% player." : "");
    }
}

// The argument is the number of players, not a rank.
void GameController::set_TotalPlayer(int rank) { TotalPlayerCount = rank; }

void GameController::scored_all_highscore() {
    GameObject* dbOb = FindWithTag(DataBase::kTag);
    DataBase* db = dbOb ? dbOb->GetComponent<DataBase>() : nullptr;
    if (!db) return;
    // Summed wide: twelve high scores of up to INT_MAX each do not fit an int.
    long long sum = 0;
    // Null entries are skipped, and accuracy-ranked songs are left out because their result is not
    // a measure count. The values come from the saves, so a caller must save its own score first.
    for (const auto& song : db->SongList)
        if (song && !song->is精度ランキング)
            sum += SaveKeys::loadInRange(SaveKeys::High_Total_BeatCnt, song->ID, SaveKeys::HighScoreRange);
    // A float holds whole numbers exactly up to 16,777,216; a larger sum may be rounded when sent.
    if (WebScoreboardLink* board = World::get().findObjectOfType<WebScoreboardLink>(true))
        board->SendScore(2, static_cast<float>(sum));
}

void GameController::tweet(bool isClear) {
    const SongDate& song = *ThisSongDate;
    GameObject* shareOb = TweetManagerOb.get();
    ScreenshotShareLink* share = shareOb ? shareOb->GetComponent<ScreenshotShareLink>() : nullptr;
    std::string text;

    if (isQorvan) {
        const int all = good_count + miss_count;
        const float ratio = all > 0 ? static_cast<float>(good_count) / static_cast<float>(all) : 0.0f;
        // Rounded by the formatting, unlike the cut value in showAccuracyResult: 2 good and 1 miss
        // read 66.67 here.
        const std::string pct = twoDecimals(ratio * 10000.0f / 100.0f);
        if (lang_num == 0) {
            text = "あなたは2:3:4:5:6のポリリズムを" + pct + "パーセントの精度で押しました";
            widgets::setText(説明text, "QorvanDrummeltチャレンジ　成功率" + pct + "パーセント");
        } else if (lang_num == 1) {
            text = "You pressed the 2:3:4:5:6 polyrhythm with " + pct + " percent accuracy.";
            widgets::setText(説明text, "Qorvan Drummelt Challenge: " + pct + " percent accuracy.");
        }
    } else {
        if (share && song.ID != "FVWDBTN8NK") {
            // The search keeps a tag from being added again when the text is shared twice or both
            // titles give the same tag.
            for (const std::string& tag : {hashtagOf(song.タイトル), hashtagOf(song.タイトル_eng)})
                if (std::find(share->hashtags.begin(), share->hashtags.end(), tag) == share->hashtags.end())
                    share->hashtags.push_back(tag);
        }
        const std::string n = std::to_string(Total_BeatCnt);
        // Random stages all use entry 0; a fixed stage uses the entry at stage_Size. entryOr turns
        // an index the list lacks into an empty message.
        const int i = isRandomNow ? 0 : stage_Size;
        const auto& list = lang_num == 1 ? song.tweet_message_eng : song.tweet_message;
        if (lang_num == 0 || lang_num == 1) {
            if (song.is精度ランキング) {
                text = entryOr(list, stage_Size);
                replaceAll(text, "[percent]", twoDecimals(static_cast<float>(now_accuracy) / 100.0f));
            } else if (isClear) {
                text = entryOr(list, 0) + (lang_num == 1 ? "\nThe high score is " + n + " measures."
                                                         : "\nハイスコア " + n + "小節");
            } else if (lang_num == 0) {
                text = entryOr(list, i) + "\nハイスコア " + n + "小節\n最後のポリリズム " + 現在のポリリズム();
            } else {
                text = entryOr(list, i) + "\nThe high score is " + n + " measures.\nThe last polyrhythm is " +
                       現在のポリリズム() + ". ";
            }
        }
    }
    // Real line breaks: the share component encodes the whole text once for the share page.
    text += "\n" + makerPage();
    // Runs after the page is appended, so that its line break is replaced too.
    if (Platform::get().isMobilePlatform()) replaceAll(text, "\n", lang_num == 0 ? "　" : " ");
    if (share) share->Share(text);
}
