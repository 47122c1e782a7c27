// The outside parties the game scene hands a finished run to: the leaderboard view, the rewarded
// advert, the screenshot share and the web scoreboard. The game controller talks to each through
// one of these small component interfaces; the components that implement them (ranking view,
// advert, share, scoreboard client) live elsewhere and derive from them, e.g.
//   class RankingView : public engine::ComponentT<RankingView, RankingViewLink> { ... };
// Where the scene holds none yet, the controller skips the call.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

// The leaderboard view of the end screens.
class RankingViewLink : public engine::Component {
public:
    std::string rankingName;  // statistic name of the song's leaderboard: the song's ID
    // The player's real score, given before the -1 of the player-count probe: the view sends it
    // again itself if the scene ends before the controller does, so the board never keeps -1.
    int restoreScore = -1;

    // Shows the score and sends it as the song's statistic.
    virtual void UpdateScore(int score) = 0;
    // Asks for the player's own leaderboard entry.
    virtual void GetPlayerRank() = 0;
    // Sends the saved user name as display name and reloads the board.
    virtual void OnNameUpdate() = 0;
};

// The rewarded advert on the object `AdOb`.
class AdvertLink : public engine::Component {
public:
    virtual void ShowAds() = 0;
};

// The screenshot share on `TweetManagerOb`.
class ScreenshotShareLink : public engine::Component {
public:
    std::vector<std::string> hashtags;  // lives as long as the share object
    virtual void Share(const std::string& text) = 0;
};

// The web scoreboard client: a scene object that lives across scene loads, found by type.
class WebScoreboardLink : public engine::Component {
public:
    // Sends `score` to board `board`, keeping the highest score.
    virtual void SendScore(int board, float score) = 0;
};
