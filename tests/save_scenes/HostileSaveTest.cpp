// Every key of the save file with values no game writes: each case starts every scene the game
// has for a few hundred frames, with no crash and no hang, and the file keeps working: the valid
// keys are still there and the scene's own saves still reach the disk.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveKeys.h"
#include "data/SongCatalogue.h"
#include "engine/SaveStore.h"
#include "support/Harness.h"

using engine::SavedKey;
using engine::SaveStore;
using SaveKeys::Suffix;
using SaveKeys::ValueType;

namespace {

// The scenes a player can reach, in the order the game opens them; those not built yet are skipped.
const std::vector<std::string> kScenes = {"Language",  "UserName",        "newTitle", "Game",
                                          "KeyConfig", "AdvancedSetting", "OldTitle", "Training"};

// One hostile value: how it is written, and how it reads in failure messages.
struct Hostile {
    std::string name;
    std::function<void(const std::string& key)> write;
};

template <class T>
Hostile value(std::string name, T v) {
    return {std::move(name), [v](const std::string& key) { SaveStore::get().save<T>(key, v); }};
}

std::vector<Hostile> hostileValues(ValueType type) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::string longText = [] {
        std::string s;
        while (s.size() < 10000) s += "長い名前<size=400>x</size>\n";
        return s;
    }();
    switch (type) {
        case ValueType::Int:
            return {value("-5", -5),
                    value("0", 0),
                    value("INT_MAX", INT_MAX),
                    value("INT_MIN", INT_MIN),
                    value("1e9", 1000000000),
                    value("-1e9", -1000000000),
                    value("wrong type", std::string("3"))};
        case ValueType::Float:
            return {value("-5", -5.0f),     value("0", 0.0f),    value("NaN", nan),
                    value("inf", inf),      value("-inf", -inf), value("3e38", 3e38f),
                    value("-3e38", -3e38f), value("1e9", 1e9f),  value("wrong type", 1)};
        case ValueType::Bool:
            return {value("true", true), value("false", false), value("wrong type", 1.5f)};
        case ValueType::String:
            return {value("empty", std::string()), value("10,000 characters", longText),
                    value("wrong type", 7)};
        case ValueType::KeyCode:
            return {value("-5", SavedKey{-5}), value("0", SavedKey{0}), value("INT_MAX", SavedKey{INT_MAX}),
                    value("1e9", SavedKey{1000000000}), value("wrong type", 122)};
        case ValueType::BoolList:
            return {value("empty", std::vector<bool>{}),
                    value("10,000 flags", std::vector<bool>(10000, true)),
                    value("wrong type", std::string("xx"))};
    }
    return {};
}

// Every full key of a table row.
std::vector<std::string> keysOf(const SaveKeys::KeyInfo& k) {
    const std::string p(k.text);
    switch (k.suffix) {
        case Suffix::None:
            return {p};
        case Suffix::Slot:
            return {p + "0", p + "1", p + "2", p + "3", p + "4"};
        case Suffix::StageType:
            return {p + "0", p + "40", p + "50", p + "60", p + "90"};
        case Suffix::SongID: {
            SongCatalogue c;
            c.buildCatalogue(false);
            std::vector<std::string> out;
            for (const auto& s : c.SongList) out.push_back(p + s->ID);
            return out;
        }
    }
    return {p};
}

// The game modes that read a key: its training keys are read in training, its offsets in the
// calibration too.
std::vector<std::string> modesFor(std::string_view key) {
    if (key.starts_with("Set") || key.starts_with("BPM") || key.starts_with("metronome") ||
        key.starts_with("Training"))
        return {"isTraining"};
    if (key.starts_with("Offset")) return {"", "isOffset"};
    return {""};
}

// Aborts the test program, naming the case, when a case makes no progress for a long time: a
// hang shows as a failure with its cause instead of a test that never ends.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              using namespace std::chrono;
              auto last = steady_clock::now();
              long seen = -1;
              while (!stop_) {
                  std::this_thread::sleep_for(milliseconds(100));
                  if (progress_ != seen) {
                      seen = progress_;
                      last = steady_clock::now();
                  } else if (steady_clock::now() - last > seconds(60)) {
                      std::lock_guard<std::mutex> lock(m_);
                      std::fprintf(stderr, "HANG: no frame for 60 s in case %s\n", case_.c_str());
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    void at(const std::string& c) {
        std::lock_guard<std::mutex> lock(m_);
        case_ = c;
        ++progress_;
    }
    void tick() { ++progress_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> progress_{0};
    std::mutex m_;
    std::string case_;
    std::thread thread_;
};

constexpr const char* kSentinel = "High_Total_BeatCntSENTINEL";  // a valid entry no scene touches

// One case per row of the key table, so the rows run side by side.
class HostileSave : public ::testing::TestWithParam<SaveKeys::KeyInfo> {};

TEST_P(HostileSave, ScenesRunOnAndTheFileKeepsWorking) {
    static Watchdog dog;
    const SaveKeys::KeyInfo& row = GetParam();
    const std::vector<std::string> keys = keysOf(row);
    int cases = 0;
    for (const Hostile& v : hostileValues(row.type)) {
        for (const std::string& mode : modesFor(row.text)) {
            for (const std::string& scene : kScenes) {
                harness::Harness h;
                if (!h.world().hasScene(scene)) continue;
                const std::string name = std::string(row.text) + " = " + v.name +
                                         (mode.empty() ? "" : " with " + mode) + " in " + scene;
                SCOPED_TRACE(name);
                dog.at(name);
                ++cases;
                ASSERT_TRUE(SaveStore::get().save(kSentinel, 77));
                if (!mode.empty()) {
                    ASSERT_TRUE(SaveStore::get().save(mode, true));
                }
                for (const auto& key : keys) v.write(key);
                SaveStore::resetForTests();  // read as a game started on this file would

                h.open(scene);
                for (int f = 0; f < 200; ++f) {
                    h.frame(1.0f / 20);
                    dog.tick();
                }

                SaveStore::resetForTests();
                EXPECT_EQ(SaveStore::get().status(), SaveStore::Status::Ok);
                EXPECT_EQ(SaveStore::get().load<int>(kSentinel, 0), 77) << "a valid key was lost";
                EXPECT_TRUE(SaveStore::get().save("LangNum", 1)) << "saving stopped working";
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(cases, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileSave,
                         ::testing::ValuesIn(SaveKeys::allKeys().begin(), SaveKeys::allKeys().end()),
                         [](const ::testing::TestParamInfo<SaveKeys::KeyInfo>& info) {
                             // Test names take ASCII letters and digits only.
                             std::string n;
                             for (unsigned char c : info.param.text)
                                 n += std::isalnum(c) ? static_cast<char>(c) : '_';
                             return std::to_string(info.index) + "_" + n;
                         });

}  // namespace
