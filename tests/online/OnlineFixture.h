// Game scenes with the ranking: the embedded backend of the harness (or another in its place),
// other players put straight into the harness's ranking.db, and quick access to the ranking
// view, its rows and the controller's rank lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "backend/Protocol.h"
#include "backend/RankingStore.h"
#include "engine/MainThread.h"
#include "online/PlayFabLogin.h"
#include "online/RankingView.h"
#include "platform/backend/RankingBackend.h"
#include "support/Autoplay.h"

class OnlineTest : public GameSceneTest {
protected:
    // Another player on this machine's board: a name and a value on one song's board.
    void addPlayer(const std::string& device, const std::string& name, const std::string& song, int value) {
        ranking::SqliteRankingStore store((h->dataDir() / "ranking.db").string());
        ASSERT_TRUE(store.ok());
        auto s = store.loginWithDevice(device, "Other", true);
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(store.setDisplayName(s.value.playerId, name).ok());
        ASSERT_TRUE(store.setStatistics(s.value.playerId, {{song, value}}).ok());
    }
    // What the board of `song` holds, read from the file.
    std::vector<ranking::Entry> storedBoard(const std::string& song) {
        ranking::SqliteRankingStore store((h->dataDir() / "ranking.db").string());
        return store.leaderboard(song, 0, 100).value;
    }

    mezlib::Services::UI::RankingView* view() {
        return engine::World::get().findObjectOfType<mezlib::Services::UI::RankingView>(true);
    }
    mezlib::Services::PlayFabLogin* login() {
        return engine::World::get().findObjectOfType<mezlib::Services::PlayFabLogin>(true);
    }
    // The shown rows: rank, name and score cells of the filled ones.
    std::vector<std::vector<std::string>> rows() {
        std::vector<std::vector<std::string>> out;
        auto* v = view();
        if (!v || !v->rankingDataList) return out;
        for (auto& r : *v->rankingDataList)
            if (r && !r->txtRank->text.empty())
                out.push_back({r->txtRank->text, r->txtDisplayName->text, r->txtScore->text});
        return out;
    }
    bool boardShown() {
        auto* v = view();
        return v && v->gameObject()->activeInHierarchy() && v->state == mezlib::Services::UI::State::Idle &&
               !rows().empty();
    }
    std::string rankLine() { return textOf(gc().あなたは現在); }
    std::string topLine() { return textOf(gc().あなたは上位); }
    std::string loadingLine() { return textOn(gc().ランキング読み込み中.get()); }

    // Song 1, an endless song, played without a press until its game over.
    void endlessGameOver() {
        openSong(1);
        ASSERT_TRUE(h->runUntil([&] { return gc().GameOverOb->activeSelf(); }, 600, 1.0f / 30));
    }
    static constexpr const char* kEndless = "FVWDBTN8NK";
    static constexpr const char* kAccuracy = "RUBEEMZ9CW";
};

// The embedded store with some requests answered by an error instead.
class FailingPaths : public platform::RankingTransport {
public:
    FailingPaths(std::unique_ptr<platform::RankingTransport> inner, std::vector<std::string> paths)
        : inner_(std::move(inner)), paths_(std::move(paths)) {}
    void send(const ranking::protocol::Request& r, const std::string& ticket, Done done) override {
        for (const auto& p : paths_)
            if (r.path == p) {
                const std::string body =
                    ranking::protocol::errorBody(ranking::ErrorCode::InternalError, "out of order");
                engine::MainThread::post([done, body] { done({body, {}}); });
                return;
            }
        inner_->send(r, ticket, std::move(done));
    }

private:
    std::unique_ptr<platform::RankingTransport> inner_;
    std::vector<std::string> paths_;
};
