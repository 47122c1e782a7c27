// Two players on two installs share one board through gyrelune-server: each game, pointed at the
// service by GYRELUNE_BACKEND_URL, shows the other's name and score on its ranking view.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "OnlineFixture.h"
#include "ServerProcess.h"
#include "engine/Http.h"
#include "engine/ServiceSettings.h"
#include "platform/http/CurlHttp.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class EndToEnd : public OnlineTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("gyrelune-e2e-" + std::to_string(std::random_device{}()));
    platform::CurlHttp http;

    void SetUp() override {
        OnlineTest::SetUp();
        fs::create_directories(dir);
        HttpClient::install(&http);
    }
    void TearDown() override {
        h.reset();
        HttpClient::install(nullptr);
        unsetenv("GYRELUNE_BACKEND_URL");
        ServiceSettings::reload();
        fs::remove_all(dir);
    }

    // One game on a fresh install (or on the install whose device identity is given) reaches
    // an endless song's game over and waits, on real time, for its board.
    void play(const std::string& name, const std::string& url, const std::string& deviceId = "") {
        restart();
        if (!deviceId.empty()) {
            std::ofstream(h->dataDir() / "device-id") << deviceId << "\n";
        }
        setenv("GYRELUNE_BACKEND_URL", url.c_str(), 1);
        ServiceSettings::reload();
        h->useBackend(platform::makeGameBackend());
        SaveKeys::save(SaveKeys::UserName, name);
        endlessGameOver();
        // The answers come over the network: frames go on until the board shows this player,
        // for ten seconds of real time at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto hasMe = [&] {
            for (auto& r : rows())
                if (r[1] == name) return true;
            return false;
        };
        while (!(boardShown() && hasMe() && rankLine() != "") && std::chrono::steady_clock::now() < until) {
            h->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(boardShown() && hasMe()) << "the board of " << name << " did not arrive";
    }
    std::string deviceOfThisInstall() {
        std::ifstream in(h->dataDir() / "device-id");
        std::string id;
        std::getline(in, id);
        return id;
    }
};

TEST_F(EndToEnd, TwoInstallsSeeEachOthersNamesAndScores) {
    ServerProcess server((dir / "ranking.db").string());
    ASSERT_GT(server.port(), 0);

    play("Alpha", server.url());
    const std::string alphaDevice = deviceOfThisInstall();
    const int alphaScore = gc().High_Total_BeatCnt;
    ASSERT_EQ(alphaDevice.size(), 32u);

    play("Bravo", server.url());
    ASSERT_NE(deviceOfThisInstall(), alphaDevice) << "each install has its own identity";
    const int bravoScore = gc().High_Total_BeatCnt;
    auto seen = rows();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        std::vector<std::string>{seen[0][0], "Alpha", std::to_string(alphaScore) + " 小節"}),
              seen.end());

    // Alpha's install again: the same player, who now sees Bravo.
    play("Alpha", server.url(), alphaDevice);
    seen = rows();
    ASSERT_EQ(seen.size(), 2u) << "still two players, not three";
    bool bravo = false;
    for (auto& r : seen) bravo |= r[1] == "Bravo" && r[2] == std::to_string(bravoScore) + " 小節";
    EXPECT_TRUE(bravo);
    EXPECT_EQ(gc().TotalPlayerCount, 2);
}

}  // namespace
