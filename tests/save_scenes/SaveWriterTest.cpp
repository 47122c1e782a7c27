// Saving never makes a frame wait for the disk: the writes of a save (temporary file, fsync,
// rename) happen on the store's writer thread, newer saves replace older ones not yet written,
// and a write that fails is reported and retried by the next save.
//
// The file operations are counted where they happen: this program puts its own fsync, rename
// and mkostemp in front of the C library's, counting per thread.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "play_controller/ControllerFixture.h"

namespace {

std::atomic<long> g_allOps{0};
thread_local long t_ops = 0;

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void counted() {
    ++t_ops;
    ++g_allOps;
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    counted();
    return next(fd);
}
extern "C" int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    counted();
    return next(from, to);
}
extern "C" int mkostemp(char* templ, int flags) {
    static auto next = real<int (*)(char*, int)>("mkostemp");
    counted();
    return next(templ, flags);
}

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;
using json = nlohmann::json;

class SaveWriter : public GameSceneTest {
protected:
    json onDisk() {
        SaveStore::get().flush();
        std::ifstream in(h->dataDir() / "save.json");
        return json::parse(in);
    }
};

// The counters see the store's writes at all: a first save is written at once.
TEST_F(SaveWriter, FirstSaveIsWrittenBeforeItReturns) {
    const long before = t_ops;
    ASSERT_TRUE(SaveKeys::save(SaveKeys::LangNum, 1));
    EXPECT_GE(t_ops - before, 3) << "temporary file, fsync and rename";
    EXPECT_EQ(onDisk()["LangNum"]["v"], 1);
}

// Measures of play save the high score at every measure change: none of it touches the disk
// on the frame thread, and it is all on the disk once written.
TEST_F(SaveWriter, PlayingSavesWithoutFileOperationsOnTheFrameThread) {
    openSong(1);  // the game start's own saves come first, written at once
    noDamage();
    const long frameBefore = t_ops, allBefore = g_allOps;
    measures(6);
    EXPECT_EQ(t_ops - frameBefore, 0) << "the frame thread wrote to the disk";
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK"), gc().Total_BeatCnt);
    const json j = onDisk();
    EXPECT_GT(g_allOps - allBefore, 0) << "the writer thread wrote nothing";
    EXPECT_EQ(j["High_Total_BeatCntFVWDBTN8NK"]["v"], gc().Total_BeatCnt);
}

// A burst of saves is one or a few writes, and the newest version is the one on the disk.
TEST_F(SaveWriter, BurstsOfSavesAreCoalesced) {
    ASSERT_TRUE(SaveKeys::save(SaveKeys::LangNum, 0));
    const long frameBefore = t_ops, allBefore = g_allOps;
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(SaveKeys::save(SaveKeys::select_num_saved, i));
    EXPECT_EQ(t_ops - frameBefore, 0);
    EXPECT_EQ(onDisk()["select_num_saved"]["v"], 999);
    EXPECT_LT(g_allOps - allBefore, 3 * 1000 / 2) << "every save was written on its own";
}

// A write that fails on the writer thread is logged once, and the next save writes at once and
// says it failed; once the disk takes writes again nothing saved in between is missing.
TEST_F(SaveWriter, AFailedWriteIsReportedAndRetried) {
    ASSERT_TRUE(SaveKeys::save(SaveKeys::LangNum, 1));
    SaveStore::get().flush();
    engine::Debug::clearCaptured();
    const fs::path dir = h->dataDir();
    fs::remove_all(dir);
    std::ofstream(dir) << "not a folder";  // nothing can be created in it now
    EXPECT_TRUE(SaveKeys::save(SaveKeys::SongDateNum, 4)) << "handed to the writer";
    SaveStore::get().flush();
    EXPECT_FALSE(SaveKeys::save(SaveKeys::SongDateNum, 5)) << "written at once, and it failed";
    EXPECT_FALSE(SaveKeys::save(SaveKeys::SongDateNum, 5));
    int warnings = 0;
    for (const auto& l : engine::Debug::captured()) warnings += l.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 2) << "the writer's failure and the saves' failure, once each";

    fs::remove(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(SaveKeys::save(SaveKeys::isDrum, true));
    const json j = onDisk();
    EXPECT_EQ(j["LangNum"]["v"], 1);
    EXPECT_EQ(j["SongDateNum"]["v"], 4);
    EXPECT_EQ(j["isDrum"]["v"], true);
}

}  // namespace
