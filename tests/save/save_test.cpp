// The save file store: typed round trips, defaults, deletion, restarts, crash safety and damaged
// files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "engine/SaveStore.h"

namespace fs = std::filesystem;
using engine::KeyCode;
using engine::SavedKey;
using engine::SaveStore;
using json = nlohmann::json;
using namespace std::string_literals;

namespace {

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/gy-save-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        SaveStore::setDirectory(dir_);
        engine::Debug::setQuiet(true);
        engine::Debug::startCapture();
    }
    void TearDown() override {
        SaveStore::setDirectory("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    SaveStore& store() { return SaveStore::get(); }
    std::string file() const { return dir_ + "/save.json"; }

    // Puts bytes in place of the save file, as a damaged disk or a hand edit would.
    void writeRaw(const std::string& bytes) {
        SaveStore::get().flush();
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        SaveStore::resetForTests();
    }
    std::string readRaw() const {
        SaveStore::get().flush();
        std::ifstream in(file(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static int warnings() {
        int n = 0;
        for (const auto& l : engine::Debug::captured())
            if (l.level == engine::LogLevel::Warning) ++n;
        return n;
    }
    std::vector<std::string> dirEntries() const {
        SaveStore::get().flush();
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

// Same float, bit for bit (so -0 and 0 differ, and NaN equals NaN).
bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Saves every value under `key`, reads it back from memory and then from the file alone.
template <class T, class Eq = std::equal_to<T>>
void expectRoundTrips(const std::string& key, const std::vector<T>& values, Eq eq = {}) {
    auto& s = SaveStore::get();
    for (const T& v : values) {
        ASSERT_TRUE(s.save(key, v)) << key;
        auto now = s.tryLoad<T>(key);
        ASSERT_TRUE(now.has_value()) << key;
        EXPECT_TRUE(eq(*now, v)) << key;
        SaveStore::resetForTests();
        auto fromDisk = s.tryLoad<T>(key);
        ASSERT_TRUE(fromDisk.has_value()) << key;
        EXPECT_TRUE(eq(*fromDisk, v)) << key;
        T def{};
        EXPECT_TRUE(eq(s.load<T>(key, def), v)) << key;
        EXPECT_TRUE(eq(s.load<T>(key), v)) << key;
    }
}

TEST_F(SaveStoreTest, EveryTypeRoundTripsThroughTheFile) {
    expectRoundTrips<bool>("is判定難", {true, false});
    expectRoundTrips<int>("LangNum", {0, 1, -1, -100, INT_MAX, INT_MIN});
    expectRoundTrips<float>(
        "SESize",
        {0.1f, 0.0f, -0.0f, 5.0f, 5.5555553f, 15.802469f, 1.0f / 3.0f, FLT_MAX, -FLT_MAX, FLT_MIN,
         std::numeric_limits<float>::denorm_min(), 16777216.0f, 1e-7f, std::numeric_limits<float>::infinity(),
         -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()},
        sameFloat);
    expectRoundTrips<std::string>(
        "UserName", {"未登録", "", "Player4XK2Q9", "quote \" backslash \\ newline \n tab \t",
                     std::string("nul\0inside", 10), "emoji 🎵 and ﾊﾝｶｸ", std::string(100000, 'x')});
    expectRoundTrips<SavedKey>("Key0", {SavedKey{'z'}, SavedKey{engine::Key::LeftShift},
                                        SavedKey{engine::Key::Mouse0}, SavedKey{engine::Key::None}});
    expectRoundTrips<std::vector<bool>>(
        "SetRest0", {{}, {true}, {false, true, false, false, true}, std::vector<bool>(1000, true)});
    // Unusual keys are keys like any other.
    expectRoundTrips<int>("", {7});
    expectRoundTrips<int>("SavedStageFVWDBTN8NK", {7});
    expectRoundTrips<int>("a \"quoted\"\nkey", {3});

    // All of them live side by side in one file.
    SaveStore::resetForTests();
    EXPECT_TRUE(store().load<bool>("is判定難", true) == false);
    EXPECT_EQ(store().load<int>("LangNum", 5), INT_MIN);
    EXPECT_TRUE(std::isnan(store().load<float>("SESize", 0.1f)));
    EXPECT_EQ(store().load<SavedKey>("Key0", SavedKey{'x'}).code, engine::Key::None);
    EXPECT_EQ(store().load<std::vector<bool>>("SetRest0", {}).size(), 1000u);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SaveStoreTest, KeyCodesHaveTheirOwnCalls) {
    EXPECT_EQ(store().loadKey("Key1", engine::Key::X), engine::Key::X);
    ASSERT_TRUE(store().saveKey("Key1", engine::Key::Space));
    SaveStore::resetForTests();
    EXPECT_EQ(store().loadKey("Key1", engine::Key::X), engine::Key::Space);
    EXPECT_EQ(store().load<SavedKey>("Key1").code, engine::Key::Space);
}

// The file is JSON a person can read: each key with its type tag and value, keys in UTF-8 as
// they are, floats in their short decimal form.
TEST_F(SaveStoreTest, FileIsReadableTypedJson) {
    ASSERT_TRUE(store().save("LangNum", 1));
    ASSERT_TRUE(store().save("SESize", 0.1f));
    ASSERT_TRUE(store().save("is判定難", true));
    ASSERT_TRUE(store().save<std::string>("UserName", "abc"));
    ASSERT_TRUE(store().saveKey("Key0", 'z'));
    ASSERT_TRUE(store().save("SetRest0", std::vector<bool>{true, false}));

    const std::string text = readRaw();
    EXPECT_NE(text.find("is判定難"), std::string::npos) << text;
    EXPECT_NE(text.find("0.1"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.100000"), std::string::npos) << text;
    const json j = json::parse(text);
    EXPECT_EQ(j["LangNum"], json({{"t", "int"}, {"v", 1}}));
    EXPECT_EQ(j["is判定難"], json({{"t", "bool"}, {"v", true}}));
    EXPECT_EQ(j["UserName"], json({{"t", "string"}, {"v", "abc"}}));
    EXPECT_EQ(j["Key0"], json({{"t", "key"}, {"v", 'z'}}));
    EXPECT_EQ(j["SetRest0"], json({{"t", "bool[]"}, {"v", {true, false}}}));
    EXPECT_EQ(j["SESize"]["t"], "float");
    // Successful saves leave no temporary files behind.
    EXPECT_EQ(dirEntries(), std::vector<std::string>{"save.json"});
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheDefault) {
    auto& s = store();
    EXPECT_EQ(s.status(), SaveStore::Status::Ok);
    EXPECT_EQ(s.load<int>("LangNum", 0), 0);
    EXPECT_EQ(s.load<int>("SetBeat0", -1), -1);
    EXPECT_TRUE(sameFloat(s.load<float>("SESize", 0.1f), 0.1f));
    EXPECT_TRUE(sameFloat(s.load<float>("CameraSize", 5.0f), 5.0f));
    EXPECT_EQ(s.load<bool>("isDrum", false), false);
    EXPECT_EQ(s.load<bool>("isMobile", true), true);
    EXPECT_EQ(s.load<std::string>("UserName", "未登録"), "未登録");
    EXPECT_EQ(s.loadKey("Key4", 'b'), 'b');
    EXPECT_EQ(s.load<std::vector<bool>>("SetRest3", {true, true}), (std::vector<bool>{true, true}));
    EXPECT_FALSE(s.tryLoad<int>("LangNum"));
    EXPECT_FALSE(s.tryLoad<std::vector<bool>>("SetRest3"));
    EXPECT_FALSE(s.keyExists("LangNum"));
    EXPECT_EQ(warnings(), 0) << "an absent key is no failure";
    EXPECT_FALSE(fs::exists(file())) << "reading creates no file";

    // The same in a file that holds other keys.
    ASSERT_TRUE(s.save("LangNum", 1));
    EXPECT_EQ(s.load<int>("SongDateNum", 0), 0);
    EXPECT_TRUE(s.keyExists("LangNum"));
    EXPECT_FALSE(s.keyExists("langnum"));
    EXPECT_EQ(warnings(), 0);

    // A read "after exists" that finds nothing gives the empty value and says so.
    EXPECT_EQ(s.load<std::string>("Nothing"), "");
    EXPECT_EQ(warnings(), 1);
}

TEST_F(SaveStoreTest, DeletingKeysAndTheFile) {
    auto& s = store();
    // Absent keys delete fine, in no file and in a file, and deleting creates nothing.
    EXPECT_TRUE(s.deleteKey("SavedStage"));
    EXPECT_FALSE(fs::exists(file()));
    ASSERT_TRUE(s.save("SavedStage", 7));
    ASSERT_TRUE(s.save("isクリアCG3HMQAVHL", true));
    EXPECT_TRUE(s.deleteKey("SetRest0"));
    EXPECT_TRUE(s.deleteKey("SetRest0"));

    EXPECT_TRUE(s.deleteKey("SavedStage"));
    EXPECT_FALSE(s.keyExists("SavedStage"));
    EXPECT_EQ(s.load<int>("SavedStage", 0), 0);
    SaveStore::resetForTests();
    EXPECT_FALSE(s.keyExists("SavedStage"));
    EXPECT_TRUE(s.load<bool>("isクリアCG3HMQAVHL", false)) << "other keys stay";

    EXPECT_TRUE(s.deleteFile());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(s.keyExists("isクリアCG3HMQAVHL"));
    EXPECT_TRUE(s.deleteFile()) << "no file is nothing to fail on";
    ASSERT_TRUE(s.save("CameraSize", 5.0f));
    EXPECT_EQ(s.load<float>("CameraSize", 0.0f), 5.0f);
    EXPECT_EQ(warnings(), 0);
}

// A key holds one type: a save of another type replaces it, a read of another type fails.
TEST_F(SaveStoreTest, ReadingAnotherTypeIsReportedAsAFailure) {
    auto& s = store();
    ASSERT_TRUE(s.save("b", true));
    ASSERT_TRUE(s.save("i", 1));
    ASSERT_TRUE(s.save("f", 1.0f));
    ASSERT_TRUE(s.save<std::string>("s", "1"));
    ASSERT_TRUE(s.saveKey("k", 1));
    ASSERT_TRUE(s.save("l", std::vector<bool>{true}));
    const std::vector<std::string> keys = {"b", "i", "f", "s", "k", "l"};
    // Reads each key as each type; only the key of that type must succeed.
    auto check = [&](const std::string& own, auto def) {
        using T = decltype(def);
        for (const auto& key : keys) {
            engine::Debug::clearCaptured();
            const bool mine = key == own;
            EXPECT_EQ(s.tryLoad<T>(key).has_value(), mine) << key << " as " << own;
            const T got = s.load<T>(key, def);
            if (!mine) {
                EXPECT_TRUE(got == def) << key << " as " << own;
                EXPECT_EQ(warnings(), 1) << key << " as " << own;
            }
            EXPECT_TRUE(s.keyExists(key));
        }
    };
    check("b", false);
    check("i", 42);
    check("f", 4.5f);
    check("s", std::string("def"));
    check("k", SavedKey{'q'});
    check("l", std::vector<bool>{false, false});

    ASSERT_TRUE(s.save("i", false));
    SaveStore::resetForTests();
    EXPECT_EQ(s.tryLoad<bool>("i"), false);
    EXPECT_FALSE(s.tryLoad<int>("i"));
}

// A damaged file costs only its damaged entries: the file is kept beside the save file as it
// was, every valid entry goes into a fresh file, and saves go on as normal.
TEST_F(SaveStoreTest, DamagedFileIsSetAsideAndItsValidEntriesKept) {
    const std::string good = "\"SongDateNum\": {\"t\": \"int\", \"v\": 3}, ";
    // Each bad entry sits between two good ones; `keepsLater` says whether the parser gets past
    // the damage to the entry after it.
    struct Case {
        std::string bad;
        bool keepsLater;
    };
    const std::vector<Case> entries = {
        {"\"LangNum\": 1", true},  // untyped
        {"\"LangNum\": {\"t\": \"int\"}", true},
        {"\"LangNum\": {\"v\": 1}", true},
        {"\"LangNum\": {\"t\": \"int\", \"v\": \"1\"}", true},  // a string where an int belongs
        {"\"LangNum\": {\"t\": \"int\", \"v\": 1.5}", true},
        {"\"LangNum\": {\"t\": \"int\", \"v\": 4294967296}", true},
        {"\"LangNum\": {\"t\": \"int\", \"v\": -2147483649}", true},
        {"\"LangNum\": {\"t\": \"number\", \"v\": 1}", true},  // unknown type tag
        {"\"LangNum\": {\"t\": \"int\", \"v\": 1, \"extra\": 0}", true},
        {"\"SESize\": {\"t\": \"float\", \"v\": 1e39}", true},
        {"\"SESize\": {\"t\": \"float\", \"v\": \"NaN\"}", true},
        {"\"SetRest0\": {\"t\": \"bool[]\", \"v\": [true, 1]}", true},
        {"\"isDrum\": {\"t\": \"bool\", \"v\": \"true\"}", true},
        {"\"SESize\": {\"t\": \"float\", \"v\": 1e999}", false},
        {"\"UserName\": {\"t\": \"string\", \"v\": \"\xff\xfe\"}", false},  // not UTF-8
        {"\"a\":\0{\"t\":\"int\",\"v\":1}"s, false},
        {"\"LangNum\": {\"t\": \"int\", \"v\": ", false},  // cut short
    };
    int notices = 0;
    SaveStore::setRepairListener([&] { ++notices; });
    auto& s = store();
    for (const Case& c : entries) {
        const std::string bytes = "{" + good + c.bad + ", \"isMobile\": {\"t\": \"bool\", \"v\": true}}";
        SCOPED_TRACE(bytes);
        writeRaw(bytes);
        engine::Debug::clearCaptured();
        notices = 0;
        EXPECT_EQ(s.load<int>("SongDateNum", 0), 3);
        EXPECT_EQ(s.status(), SaveStore::Status::Ok);
        EXPECT_EQ(notices, 1) << "the player is told once";
        EXPECT_EQ(warnings(), 1) << "one line says what was damaged and where it is kept";
        EXPECT_EQ(s.load<bool>("isMobile", false), c.keepsLater);
        EXPECT_EQ(s.load<int>("LangNum", 7), 7);

        // The damaged file, byte for byte, beside a fresh one that holds what was valid.
        const auto names = dirEntries();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "save.json");
        EXPECT_EQ(names[1].rfind("save.json.damaged-", 0), 0u) << names[1];
        std::ifstream in(dir_ + "/" + names[1], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        EXPECT_TRUE(engine::Debug::capturedContains(names[1]));
        EXPECT_EQ(json::parse(readRaw())["SongDateNum"]["v"], 3);

        // Saving works again, and nothing more is reported.
        EXPECT_TRUE(s.save("CameraSize", 5.0f));
        SaveStore::resetForTests();
        EXPECT_EQ(s.load<int>("SongDateNum", 0), 3);
        EXPECT_EQ(s.load<float>("CameraSize", 0.0f), 5.0f);
        EXPECT_EQ(notices, 1);
        for (const auto& n : names)
            if (n != "save.json") fs::remove(dir_ + "/" + n);
    }
    SaveStore::setRepairListener(nullptr);
}

// Files with nothing to keep are repaired into an empty store; what was there stays aside.
TEST_F(SaveStoreTest, WhollyDamagedFilesBecomeAnEmptyStore) {
    const std::vector<std::string> damaged = {
        "{",   "not json at all",   "[1, 2, 3]",   "\"just a string\"", "null",
        "   ", "\x00\x01\x02\xff"s, "{\"LangNum\""};
    auto& s = store();
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        writeRaw(bytes);
        EXPECT_EQ(s.repair(), SaveStore::RepairResult::Repaired);
        EXPECT_EQ(s.load<int>("LangNum", 3), 3);
        EXPECT_EQ(s.repair(), SaveStore::RepairResult::NothingToDo);
        EXPECT_TRUE(s.save("CameraSize", 5.0f));
        EXPECT_EQ(dirEntries().size(), 2u);
        for (const auto& n : dirEntries()) {
            if (n == "save.json") continue;
            std::ifstream in(dir_ + "/" + n, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
            fs::remove(dir_ + "/" + n);
        }
    }
}

// A file set aside is never overwritten, even when two repairs fall in the same second.
TEST_F(SaveStoreTest, EveryDamagedFileKeepsItsOwnCopy) {
    auto& s = store();
    for (int i = 0; i < 3; ++i) {
        writeRaw("{\"LangNum\": " + std::to_string(i) + "}");
        EXPECT_EQ(s.repair(), SaveStore::RepairResult::Repaired);
    }
    std::set<std::string> asides;
    for (const auto& n : dirEntries()) {
        if (n == "save.json") continue;
        std::ifstream in(dir_ + "/" + n, std::ios::binary);
        asides.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(asides, (std::set<std::string>{"{\"LangNum\": 0}", "{\"LangNum\": 1}", "{\"LangNum\": 2}"}));
}

// The start-up path: the first save of a run meets a damaged file and simply succeeds.
TEST_F(SaveStoreTest, FirstSaveIntoACutFileKeepsWhatWasWhole) {
    ASSERT_TRUE(store().save("LangNum", 1));
    ASSERT_TRUE(store().save<std::string>("UserName", "abc"));
    ASSERT_TRUE(store().save<std::string>("zzz", std::string(400, 'z')));
    std::string text = readRaw();
    text.resize(text.find("zzz") + 20);
    writeRaw(text);

    auto& s = store();
    EXPECT_TRUE(s.save("CameraSize", 5.0f));
    SaveStore::resetForTests();
    EXPECT_EQ(s.load<int>("LangNum", 0), 1);
    EXPECT_EQ(s.load<std::string>("UserName", ""), "abc");
    EXPECT_FALSE(s.keyExists("zzz"));
    EXPECT_EQ(s.load<float>("CameraSize", 0.0f), 5.0f);
}

TEST_F(SaveStoreTest, UnreadableFileIsReportedOnceAndLeftAlone) {
    // A folder where the file should be cannot be read, by anyone.
    fs::create_directory(file());
    SaveStore::resetForTests();
    auto& s = store();
    EXPECT_EQ(s.status(), SaveStore::Status::Unreadable);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(s.load<int>("LangNum", 2), 2);
    EXPECT_EQ(s.load<float>("SESize", 0.5f), 0.5f);
    EXPECT_FALSE(s.tryLoad<int>("LangNum"));
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(s.save("CameraSize", 5.0f));
    EXPECT_EQ(warnings(), 3) << "one line per cause: the two keys read and the saves";
    EXPECT_EQ(s.repair(), SaveStore::RepairResult::IoFailure);
    EXPECT_TRUE(fs::is_directory(file())) << "nothing is deleted when it cannot be read";
    EXPECT_TRUE(s.deleteFile());
    EXPECT_TRUE(s.save("CameraSize", 5.0f));
    EXPECT_EQ(s.status(), SaveStore::Status::Ok);
}

TEST_F(SaveStoreTest, UnwritableFolderMakesSavesFail) {
    // The data directory is a plain file: nothing can be created inside it.
    const std::string blocker = dir_ + "/blocker";
    std::ofstream(blocker) << "x";
    SaveStore::setDirectory(blocker + "/gyrelune");
    auto& s = store();
    EXPECT_EQ(s.load<int>("LangNum", 4), 4);
    EXPECT_FALSE(s.save("CameraSize", 5.0f));
    EXPECT_TRUE(s.deleteFile());
    EXPECT_FALSE(s.save("CameraSize", 5.0f));
    EXPECT_FALSE(s.keyExists("CameraSize")) << "a failed save leaves nothing behind in memory";
    EXPECT_EQ(s.load<float>("CameraSize", 1.0f), 1.0f);
}

TEST_F(SaveStoreTest, EmptyFileIsAnEmptyStore) {
    writeRaw("");
    EXPECT_EQ(store().status(), SaveStore::Status::Ok);
    EXPECT_EQ(store().load<int>("LangNum", 0), 0);
    EXPECT_EQ(warnings(), 0);
    EXPECT_TRUE(store().save("LangNum", 1));
    EXPECT_EQ(json::parse(readRaw())["LangNum"]["v"], 1);
}

// Text that is not UTF-8 cannot go into a JSON file: that save fails and changes nothing.
TEST_F(SaveStoreTest, SavingInvalidUtf8FailsAndChangesNothing) {
    ASSERT_TRUE(store().save("LangNum", 1));
    const std::string before = readRaw();
    EXPECT_FALSE(store().save<std::string>("UserName", "bad \xc3"));
    EXPECT_FALSE(store().save("bad key \xff", 1));
    EXPECT_EQ(readRaw(), before);
    EXPECT_FALSE(store().keyExists("UserName"));
    EXPECT_FALSE(store().keyExists("bad key \xff"));
    EXPECT_TRUE(store().save("LangNum", 0)) << "the failed saves left nothing behind";
    EXPECT_EQ(store().load<int>("LangNum", 5), 0);
}

TEST_F(SaveStoreTest, LocationFollowsTheEnvironment) {
    struct Env {
        const char* name;
        std::optional<std::string> old;
        explicit Env(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) old = v;
        }
        ~Env() {
            if (old)
                ::setenv(name, old->c_str(), 1);
            else
                ::unsetenv(name);
        }
    } data("GYRELUNE_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");

    SaveStore::setDirectory("");
    auto& s = store();
    ::setenv("GYRELUNE_DATA_DIR", (dir_ + "/custom/deeper/").c_str(), 1);
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(s.filePath(), dir_ + "/custom/deeper/save.json");
    // The folder is made on the first save.
    ASSERT_TRUE(s.save("LangNum", 1));
    s.flush();
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/custom/deeper/save.json"));

    ::unsetenv("GYRELUNE_DATA_DIR");
    EXPECT_EQ(s.filePath(), "/xdg/gyrelune/save.json");
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(s.filePath(), "/home/player/.local/share/gyrelune/save.json");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(s.filePath(), "/home/player/.local/share/gyrelune/save.json");

    // A directory set by the program wins over the environment.
    ::setenv("GYRELUNE_DATA_DIR", "/elsewhere", 1);
    SaveStore::setDirectory(dir_);
    EXPECT_EQ(s.filePath(), dir_ + "/save.json");
    EXPECT_EQ(s.directory(), dir_);
}

// A save file that is a symbolic link (kept in a synced folder, say) stays a link: each save
// replaces the file it points to, atomically, and leaves nothing beside either of them.
TEST_F(SaveStoreTest, SymlinkedSaveFileStaysALink) {
    fs::create_directories(dir_ + "/synced/deeper");
    struct Case {
        std::string link;  // what save.json points to
        std::string target;
    };
    const std::vector<Case> cases = {
        {"synced/real.json", dir_ + "/synced/real.json"},                      // relative
        {dir_ + "/synced/deeper/abs.json", dir_ + "/synced/deeper/abs.json"},  // absolute
        {"hop.json", dir_ + "/synced/real.json"},                              // a link to a link
    };
    fs::create_symlink("synced/real.json", dir_ + "/hop.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        fs::remove(file());
        fs::create_symlink(c.link, file());
        SaveStore::resetForTests();
        auto& s = store();
        ASSERT_TRUE(s.save("LangNum", 1)) << "a link to a file not there yet";
        ASSERT_TRUE(s.save("SongDateNum", 4));
        s.flush();
        EXPECT_TRUE(fs::is_symlink(file()));
        EXPECT_EQ(fs::read_symlink(file()).string(), c.link);
        std::ifstream in(c.target);
        const json j = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(j["SongDateNum"]["v"], 4);
        EXPECT_EQ(j["LangNum"]["v"], 1);
        SaveStore::resetForTests();
        EXPECT_EQ(s.load<int>("SongDateNum", 0), 4);
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
        fs::remove(c.target);
    }
}

// Temporary files of a writer killed mid-save are gone at the next start, beside the save file
// and beside the target of a linked one; files that only look alike stay.
TEST_F(SaveStoreTest, StaleTemporaryFilesAreRemovedAtTheNextStart) {
    fs::create_directories(dir_ + "/elsewhere");
    fs::create_symlink(dir_ + "/elsewhere/real.json", file());
    auto touch = [](const std::string& p) { std::ofstream(p) << "{\"half\": "; };
    const std::vector<std::string> stale = {file() + ".tmp-a1B2c3", dir_ + "/elsewhere/real.json.tmp-Zz9Yy8"};
    const std::vector<std::string> kept = {dir_ + "/save.json.tmp-toolong", dir_ + "/other.json.tmp-a1B2c3",
                                           dir_ + "/save.json.damaged-20260101-000000"};
    for (const auto& p : stale) touch(p);
    for (const auto& p : kept) touch(p);
    SaveStore::resetForTests();
    EXPECT_EQ(store().load<int>("LangNum", 0), 0);
    for (const auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(store().save("LangNum", 1));
}

// Runs `body` in a child process and returns its exit code.
template <class F>
int inChild(F body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A save is visible to another process started afterwards, and what another process wrote is
// seen at the next start.
TEST_F(SaveStoreTest, SavesSurviveARestart) {
    auto& s = store();
    ASSERT_TRUE(s.save("LangNum", 1));
    ASSERT_TRUE(s.save("SESize", 0.1f));
    ASSERT_TRUE(s.save<std::string>("UserName", "Player4XK2Q9"));
    ASSERT_TRUE(s.saveKey("Key0", 'z'));
    ASSERT_TRUE(s.save("SetRest0", std::vector<bool>{true, false, true}));
    ASSERT_TRUE(s.save("is判定難", true));
    s.flush();  // saves reach the disk on the writer thread; the next process reads the disk

    const int readBack = inChild([] {
        SaveStore::resetForTests();  // a new process knows only the file
        auto& c = SaveStore::get();
        const bool ok = c.load<int>("LangNum", 0) == 1 && c.load<float>("SESize", 0.0f) == 0.1f &&
                        c.load<std::string>("UserName", "") == "Player4XK2Q9" &&
                        c.loadKey("Key0", 0) == 'z' &&
                        c.load<std::vector<bool>>("SetRest0", {}) == std::vector<bool>{true, false, true} &&
                        c.load<bool>("is判定難", false);
        return ok ? 0 : 2;
    });
    EXPECT_EQ(readBack, 0);

    const int wrote = inChild([] {
        auto& c = SaveStore::get();
        const bool ok = c.save("LangNum", 0) && c.deleteKey("SESize") && c.save("isDrum", true);
        c.flush();  // before the process ends
        return ok ? 0 : 2;
    });
    ASSERT_EQ(wrote, 0);
    SaveStore::resetForTests();
    EXPECT_EQ(s.load<int>("LangNum", 5), 0);
    EXPECT_FALSE(s.keyExists("SESize"));
    EXPECT_TRUE(s.load<bool>("isDrum", false));
    EXPECT_EQ(s.load<std::string>("UserName", ""), "Player4XK2Q9");
}

// A value whose text says which write it came from, big enough that a write takes a while.
std::string payloadFor(int n) {
    return std::to_string(n) + ":" + std::string(200000, static_cast<char>('a' + n % 26));
}
bool payloadMatches(const std::string& p, int n) {
    return p == payloadFor(n);
}

// A process killed in the middle of saving leaves the previous or the new file, whole.
TEST_F(SaveStoreTest, WriteKilledHalfWayLeavesAWholeFile) {
    auto& s = store();
    ASSERT_TRUE(s.save("keep", 42));
    ASSERT_TRUE(s.save("n", 0));
    ASSERT_TRUE(s.save<std::string>("payload", payloadFor(0)));
    s.flush();

    std::mt19937 rng(20240531);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int last = 0;
    int torn = 0;  // temporary files of writers killed before their rename
    for (int round = 0; round < 30; ++round) {
        std::fflush(nullptr);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Keeps writing newer versions until killed; one save holds both the number and the
            // payload, so a torn state would show as a mismatch. After its first whole save it
            // tells the parent, so every round has something new to lose (slow builds included).
            ::close(ready[0]);
            SaveStore::resetForTests();
            auto& c = SaveStore::get();
            int n = c.load<int>("n", 0);
            for (bool told = false;; told = true) {
                ++n;
                std::string doc = payloadFor(n);
                if (!c.save<std::string>("payload", std::to_string(n) + "|" + doc)) ::_exit(3);
                if (told) continue;
                c.flush();
                if (::write(ready[1], "1", 1) != 1) ::_exit(4);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer never completed a save";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int st = 0;
        ::waitpid(pid, &st, 0);
        ASSERT_TRUE(WIFSIGNALED(st)) << "the writer stopped by itself";
        for (const auto& name : dirEntries()) torn += name != "save.json";

        // The file itself parses, and the store reads it as a fresh process would.
        const std::string text = readRaw();
        ASSERT_TRUE(json::accept(text)) << "round " << round;
        SaveStore::resetForTests();
        ASSERT_EQ(s.status(), SaveStore::Status::Ok) << "round " << round;
        EXPECT_EQ(s.load<int>("keep", 0), 42);
        const std::string p = s.load<std::string>("payload", "");
        int n = 0;
        if (const auto bar = p.find('|'); bar != std::string::npos) {
            n = std::stoi(p.substr(0, bar));
            EXPECT_TRUE(payloadMatches(p.substr(bar + 1), n)) << "round " << round;
        } else {
            EXPECT_TRUE(payloadMatches(p, 0)) << "round " << round;
        }
        EXPECT_GE(n, last) << "an older version came back";
        last = n;
        // The next writer continues from the number found.
        ASSERT_TRUE(s.save("n", n));
        s.flush();
    }
    EXPECT_GT(last, 0) << "the writer never completed a save";
    // Temporary files left by writers killed before their rename show that kills hit mid-write;
    // the next start removed each of them.
    EXPECT_EQ(dirEntries(), std::vector<std::string>{"save.json"});
    RecordProperty("killed_mid_write", torn);
    std::printf("writers killed before their rename: %d of 30\n", torn);
}

// ---- random files ----------------------------------------------------------------------------

// Checks the rules every file must obey, whatever it holds: no call throws or crashes; a damaged
// file is kept aside untouched; the store keeps its readable values through a save.
void checkAnyFile(SaveStoreTest* /*fixture*/, const std::string& path, const std::string& bytes, int n) {
    auto& s = SaveStore::get();
    static const std::vector<std::string> probes = {"LangNum", "SESize",   "is判定難", "UserName",
                                                    "Key0",    "SetRest0", "a",        ""};
    const auto st = s.status();
    struct Seen {
        std::optional<bool> b;
        std::optional<int> i;
        std::optional<float> f;
        std::optional<std::string> str;
        std::optional<SavedKey> k;
        std::optional<std::vector<bool>> l;
    };
    std::vector<Seen> seen;
    for (const auto& key : probes) {
        Seen v{s.tryLoad<bool>(key),        s.tryLoad<int>(key),      s.tryLoad<float>(key),
               s.tryLoad<std::string>(key), s.tryLoad<SavedKey>(key), s.tryLoad<std::vector<bool>>(key)};
        const int found = v.b.has_value() + v.i.has_value() + v.f.has_value() + v.str.has_value() +
                          v.k.has_value() + v.l.has_value();
        EXPECT_LE(found, 1) << "a key holds one type";
        EXPECT_EQ(found == 1, s.keyExists(key));
        (void)s.load<int>(key, -7);
        (void)s.load<std::string>(key, "d");
        seen.push_back(v);
    }
    // Whatever the file held, the store repaired it: a damaged one is kept aside as it was.
    ASSERT_EQ(st, SaveStore::Status::Ok);
    const std::string dir = fs::path(path).parent_path().string();
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename() == "save.json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "a bad file was changed";
    }
    ASSERT_TRUE(s.save("fuzz", n));
    SaveStore::resetForTests();
    ASSERT_EQ(s.status(), SaveStore::Status::Ok);
    EXPECT_EQ(s.load<int>("fuzz", -1), n);
    for (size_t i = 0; i < probes.size(); ++i) {
        const auto& key = probes[i];
        const auto& v = seen[i];
        if (v.b) {
            EXPECT_EQ(s.tryLoad<bool>(key), v.b);
        }
        if (v.i) {
            EXPECT_EQ(s.tryLoad<int>(key), v.i);
        }
        if (v.f) {
            EXPECT_TRUE(sameFloat(s.tryLoad<float>(key).value_or(-1.5f), *v.f)) << key;
        }
        if (v.str) {
            EXPECT_EQ(s.tryLoad<std::string>(key), v.str);
        }
        if (v.k) {
            EXPECT_EQ(s.tryLoad<SavedKey>(key), v.k);
        }
        if (v.l) {
            EXPECT_EQ(s.tryLoad<std::vector<bool>>(key), v.l);
        }
    }
}

class SaveStoreFuzz : public SaveStoreTest {
protected:
    void feed(const std::string& bytes, int n) {
        SCOPED_TRACE("case " + std::to_string(n));
        writeRaw(bytes);
        ASSERT_NO_THROW(checkAnyFile(this, file(), bytes, n));
        for (const auto& name : dirEntries())
            if (name != "save.json") fs::remove(dir_ + "/" + name);
    }
};

TEST_F(SaveStoreFuzz, RandomBytes) {
    std::mt19937 rng(1234567);
    std::uniform_int_distribution<int> len(0, 300), byte(0, 255);
    for (int n = 0; n < 2000; ++n) {
        std::string bytes(static_cast<size_t>(len(rng)), '\0');
        for (auto& c : bytes) c = static_cast<char>(byte(rng));
        feed(bytes, n);
        if (HasFatalFailure()) return;
    }
}

// Random strings made of JSON's own pieces reach much deeper into the parser than noise does.
TEST_F(SaveStoreFuzz, RandomJsonLikeText) {
    static const std::vector<std::string> pieces = {"{",       "}",           "[",           "]",
                                                    ":",       ",",           "\"t\"",       "\"v\"",
                                                    "\"int\"", "\"float\"",   "\"bool\"",    "\"string\"",
                                                    "\"key\"", "\"bool[]\"",  "\"LangNum\"", "\"is判定難\"",
                                                    "1",       "-1",          "0.1",         "1e39",
                                                    "-0",      "true",        "false",       "null",
                                                    "\"nan\"", "\"\\u0000\"", "\"\\ud800\"", " ",
                                                    "\"",      "\\",          "\xff",        "2147483648",
                                                    "1.5",     "\"x\""};
    std::mt19937 rng(7654321);
    std::uniform_int_distribution<int> count(0, 40);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        const int k = count(rng);
        for (int i = 0; i < k; ++i) text += pieces[pick(rng)];
        feed(text, n);
        if (HasFatalFailure()) return;
    }
}

// Small damage to a real file: flipped, replaced, inserted, removed and repeated bytes, and cuts.
TEST_F(SaveStoreFuzz, MutatedValidFile) {
    auto& s = store();
    ASSERT_TRUE(s.save("LangNum", 1));
    ASSERT_TRUE(s.save("SESize", 0.1f));
    ASSERT_TRUE(s.save("is判定難", true));
    ASSERT_TRUE(s.save<std::string>("UserName", "Player4XK2Q9"));
    ASSERT_TRUE(s.saveKey("Key0", 'z'));
    ASSERT_TRUE(s.save("SetRest0", std::vector<bool>{true, false, true}));
    const std::string valid = readRaw();

    std::mt19937 rng(99);
    auto rnd = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
    static const std::vector<std::string> tokens = {"1e999", "-0",         "\\u0000", "true", "\"",   "{",
                                                    "]",     "2147483648", "\"nan\"", "null", "\xe5", ","};
    int okFiles = 0;
    for (int n = 0; n < 3000; ++n) {
        std::string m = valid;
        const int edits = static_cast<int>(rnd(1, 3));
        for (int e = 0; e < edits && !m.empty(); ++e) {
            const size_t at = rnd(0, m.size() - 1);
            switch (rnd(0, 6)) {
                case 0:
                    m[at] = static_cast<char>(m[at] ^ (1 << rnd(0, 7)));
                    break;
                case 1:
                    m[at] = static_cast<char>(rnd(0, 255));
                    break;
                case 2:
                    m.insert(at, 1, static_cast<char>(rnd(0, 255)));
                    break;
                case 3:
                    m.erase(at, rnd(1, 8));
                    break;
                case 4:
                    m.resize(at);
                    break;
                case 5:
                    m.insert(at, m.substr(at, rnd(1, 16)));
                    break;
                default:
                    m.insert(at, tokens[rnd(0, tokens.size() - 1)]);
                    break;
            }
        }
        writeRaw(m);
        okFiles += s.repair() == SaveStore::RepairResult::NothingToDo;
        feed(m, n);
        if (HasFatalFailure()) return;
    }
    // Some damage leaves valid save data (a changed value, spaces); the check above covers both.
    EXPECT_GT(okFiles, 0);
}

TEST_F(SaveStoreFuzz, PathologicalFiles) {
    const std::vector<std::string> cases = {
        std::string(200000, '['),
        std::string(200000, '[') + std::string(200000, ']'),
        "{\"a\":" + std::string(100000, '{'),
        "{\"a\": {\"t\": \"bool[]\", \"v\": [" +
            [] {
                std::string s;
                for (int i = 0; i < 100000; ++i) s += i ? ",true" : "true";
                return s;
            }() +
            "]}}",
        "{\"a\": {\"t\": \"string\", \"v\": \"" + std::string(1 << 20, 'x') + "\"}}",
        "\xef\xbb\xbf{}",  // byte-order mark
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        feed(cases[i], static_cast<int>(i));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
