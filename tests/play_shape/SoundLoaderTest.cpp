// The sound loader and its voices: keys, thinning per key, drum groups, hi-hat volume, metronome
// clicks, ageing on scaled time and the removal of old voices.
#include "ShapeFixture.h"
#include "data/SaveKeys.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"

#include <set>

using namespace engine;

namespace {

// These tests call the loader `se` directly through play_beat and 補助play, then compare two
// records: the SoundOneShot objects still in the scene and the starts and stops in the audio event
// log. A sound can show in one and not the other, so many tests check both. Settings must be saved
// before startLoader, because the loader's first frame reads them. Fields such as isDrum can also
// be changed directly afterwards.
class SoundLoader : public ShapeFixture {
protected:
    // Runs the loader's set-up (its first frame) with the saved settings in place.
    void startLoader() { h.frame(0.01f); }

    // Tests read the last entry as the newest voice and entry 0 as the oldest left, so the tag
    // search has to return voices in the order they were made.
    std::vector<SoundOneShot*> voices() const {
        std::vector<SoundOneShot*> out;
        for (auto* o : FindGameObjectsWithTag(SoundOneShot::kTag)) out.push_back(o->GetComponent<SoundOneShot>());
        return out;
    }
    // Calling back() on an empty list is undefined, so the empty string stands for "nothing has
    // started" and makes a clip comparison fail normally.
    std::string lastClip() const { return starts().empty() ? "" : starts().back().clip; }
    float lastVolume() const { return starts().empty() ? -1 : starts().back().volume; }
};

TEST_F(SoundLoader, SetUpReadsVolumeModeAndDrumsFromTheSaveFile) {
    SaveKeys::save(SaveKeys::SESize, 0.4f);
    SaveKeys::save(SaveKeys::isMobile, true);
    SaveKeys::save(SaveKeys::isDrum, true);
    startLoader();
    EXPECT_FLOAT_EQ(se->vol, 0.4f);
    // This is not the total that may sound: the mobile rows below leave two voices of one key
    // sounding.
    EXPECT_EQ(se->CountMAX, 1);
    EXPECT_TRUE(se->isDrum);
    EXPECT_EQ(se->Offset_music, 0);
}

// Each row: mobile mode, how many sounds of one key, how many voices are left sounding.
struct CapCase {
    bool mobile;
    int sounds;
    size_t sounding;
};

class SoundLoaderCap : public SoundLoader, public ::testing::WithParamInterface<CapCase> {};

// Even the longest row, seven sounds half a second apart, covers only 3.5 seconds. No voice
// reaches the five-second age limit, so only the cap can remove one.
TEST_P(SoundLoaderCap, ANewVoiceStopsTheOldestBeyondTheCap) {
    const CapCase c = GetParam();
    SaveKeys::save(SaveKeys::isMobile, c.mobile);
    startLoader();
    for (int i = 0; i < c.sounds; ++i) {
        se->play_beat(4, 1);
        h.frame(0.5f);  // all within five seconds
    }
    EXPECT_EQ(voiceCount(), c.sounding);
    // The first voice is the one that was stopped.
    int stops = 0;
    for (auto& e : audio.events())
        if (e.kind == platform::audio::AudioEvent::Kind::Stop) ++stops;
    // For the row {false, 7, 4} this expects 7 - 4 = 3 stops. The cast keeps the subtraction
    // signed.
    EXPECT_EQ(stops, c.sounds - static_cast<int>(c.sounding));
}

INSTANTIATE_TEST_SUITE_P(Caps, SoundLoaderCap,
                         ::testing::Values(CapCase{false, 4, 4}, CapCase{false, 5, 4}, CapCase{false, 7, 4},
                                           CapCase{true, 2, 2}, CapCase{true, 3, 2}),
                         [](const auto& info) {
                             // GoogleTest wants unique parameter names made of letters, digits and
                             // underscores; these come out as PC4, PC5, PC7, Mobile2 and Mobile3.
                             return std::string(info.param.mobile ? "Mobile" : "PC") + std::to_string(info.param.sounds);
                         });

TEST_F(SoundLoader, CountsOfSeventeenAndAboveShareTheKeysOfTwoToSixteen) {
    startLoader();
    // Fifteen is taken off counts from 17 up: 17 gives 2 and 31 gives 16, while 16 stays as it is.
    EXPECT_EQ(se->voiceKey(17, 1), 2);
    EXPECT_EQ(se->voiceKey(31, 1), 16);
    EXPECT_EQ(se->voiceKey(16, 1), 16);
    se->play_beat(2, 1);
    se->play_beat(17, 2);
    EXPECT_EQ(starts()[0].clip, "beat_2");
    EXPECT_EQ(starts()[1].clip, "beat_2");
    // A voice of 17 ages the voice of 2 like one of its own.
    se->play_beat(17, 2);
    se->play_beat(2, 1);
    // This is the fifth voice under key 2 (two calls with 2, three with 17), so one has to go and
    // four remain.
    se->play_beat(17, 2);
    h.frame(0.1f);
    EXPECT_EQ(voiceCount(), 4u);
    EXPECT_EQ(starts()[0].sample, SELoader::kLeadIn);
}

TEST_F(SoundLoader, MetronomeClicksAndVertexSoundsNeverThinEachOther) {
    startLoader();
    for (int i = 0; i < 4; ++i) se->play_beat(4, 1);
    for (int i = 0; i < 4; ++i) se->補助play(0);
    h.frame(0.1f);
    EXPECT_EQ(voiceCount(), 8u);
    // A fifth click pushes out a click. The total stays at eight, and the count by key below shows
    // that the four beat voices were left alone.
    se->補助play(0);
    h.frame(0.1f);
    EXPECT_EQ(voiceCount(), 8u);
    int keyed1000 = 0;
    for (auto* v : voices()) keyed1000 += v->Shape == SELoader::kMetronomeKey;
    EXPECT_EQ(keyed1000, 4);
}

TEST_F(SoundLoader, AKeyBeyondTheBeatTableTakesItsLastClip) {
    // Ten entries end at index 9, so key 12 falls back to beat_9.
    se->beat.resize(10);
    startLoader();
    se->play_beat(12, 1);
    EXPECT_EQ(lastClip(), "beat_9");
}

TEST_F(SoundLoader, EmptyClipTablesGiveSilentVoicesInsteadOfReadingPastThem) {
    se->beat.clear();
    se->drums.resize(3);
    startLoader();
    se->play_beat(5, 1);
    se->play_beat(0, -1, -1);
    se->補助play(2);
    se->isDrum = true;
    se->play_beat(5, 1, 1);
    EXPECT_TRUE(starts().empty());
    // Four calls leave three voices, because play_beat(0, -1, -1) sounds on the loader's own
    // source and makes no voice object.
    EXPECT_EQ(voiceCount(), 3u);
}

TEST_F(SoundLoader, MeasureClickPlaysOnTheLoadersOwnSourceAndCutsTheLastOne) {
    startLoader();
    se->play_beat(0, -1, -1);
    se->play_beat(0, -1, -1);
    EXPECT_EQ(voiceCount(), 0u);
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[0].clip, "measure_beat");
    EXPECT_EQ(starts()[1].sample, SELoader::kLeadIn);
    se->isDrum = true;
    se->play_beat(0, -1, -1);
    EXPECT_EQ(lastClip(), "measure_drum");
}

TEST_F(SoundLoader, DrumModeTakesTheGroupOfTheShapeNumberOnTheStage) {
    SaveKeys::save(SaveKeys::isDrum, true);
    startLoader();
    gc->stage_Size = 2;
    se->play_beat(4, 1);
    // rfind with position 0 is a prefix test. The clip within a group is drawn at random, so only
    // the group name can be checked.
    EXPECT_EQ(lastClip().rfind("snare_", 0), 0u) << lastClip();
    se->play_beat(4, 2);
    EXPECT_EQ(lastClip().rfind("kick_", 0), 0u) << lastClip();
    // Shape 3 lies beyond a stage of two shapes and gets the measure drum instead of a group.
    se->play_beat(4, 3);
    EXPECT_EQ(lastClip(), "measure_drum");
    // The voice key of a drum sound is the shape number.
    EXPECT_EQ(voices().back()->Shape, 3);
    // A negative shape number makes a silent voice.
    const size_t before = starts().size();
    se->play_beat(4, -1);
    EXPECT_EQ(starts().size(), before);
}

TEST_F(SoundLoader, WithoutAControllerTheFiveShapeRowApplies) {
    SaveKeys::save(SaveKeys::isDrum, true);
    startLoader();
    // The controller must be gone before the next call, with no frame in between, hence the
    // immediate form.
    DestroyImmediate(gc->gameObject());
    const char* groups[] = {"snare_", "kick_", "rimshot_", "ride_", "hihat_"};
    for (int n = 1; n <= 5; ++n) {
        se->play_beat(4, n);
        EXPECT_EQ(lastClip().rfind(groups[n - 1], 0), 0u) << n << " " << lastClip();
    }
}

TEST_F(SoundLoader, HiHatVoicesAreLouderButAHiHatMetronomeClickIsNot) {
    SaveKeys::save(SaveKeys::SESize, 0.5f);
    SaveKeys::save(SaveKeys::isDrum, true);
    startLoader();
    se->play_beat(4, 1, 5);  // drum number 5: hi-hat
    EXPECT_EQ(lastClip().rfind("hihat_", 0), 0u);
    // The hi-hat factor gives 0.5 * 1.12 = 0.56. The flag checked next must be down again, or the
    // kick after it would be louder too.
    EXPECT_FLOAT_EQ(lastVolume(), 0.5f * 1.12f);
    EXPECT_FALSE(se->is_sound_up);
    se->play_beat(4, 1, 2);  // kick
    EXPECT_FLOAT_EQ(lastVolume(), 0.5f);
    se->補助play(4);
    EXPECT_EQ(lastClip(), "hihat_1");
    EXPECT_FLOAT_EQ(lastVolume(), 0.5f);
}

TEST_F(SoundLoader, MetronomeSoundsAreTheFirstClipOfEachGroup) {
    startLoader();
    // 補助play counts groups from 0, while the third argument of play_beat counts them from 1.
    // Values 4 and 5 both give the hi-hat.
    const char* expected[] = {"snare_1", "kick_1", "rimshot_1", "ride_1", "hihat_1", "hihat_1"};
    for (int v = 0; v <= 5; ++v) {
        se->補助play(v);
        EXPECT_EQ(lastClip(), expected[v]) << v;
    }
}

TEST_F(SoundLoader, DrumClipsAreDrawnFromAllFourOfTheGroup) {
    SaveKeys::save(SaveKeys::isDrum, true);
    startLoader();
    std::set<std::string> seen;
    // With four equally likely clips, the chance that 200 draws miss a given one is about 1 in
    // 10^25.
    for (int i = 0; i < 200; ++i) {
        se->play_beat(4, 1, 1);
        seen.insert(lastClip());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"snare_1", "snare_2", "snare_3", "snare_4"}));
}

TEST_F(SoundLoader, AnUnknownDrumNumberLogsAndStaysSilent) {
    SaveKeys::save(SaveKeys::isDrum, true);
    startLoader();
    const size_t before = starts().size();
    se->play_beat(4, 1, 6);
    EXPECT_TRUE(h.logged("トレーニングエラー"));
    EXPECT_EQ(starts().size(), before);
    // The voice object is still made for the unknown number; it just starts no clip.
    EXPECT_EQ(voiceCount(), 1u);
}

TEST_F(SoundLoader, AVolumeChangeReachesOnlyVoicesMadeAfterIt) {
    startLoader();
    se->play_beat(3, 1);
    SaveKeys::save(SaveKeys::SESize, 0.8f);
    se->change_volume();
    se->play_beat(5, 1);
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_FLOAT_EQ(starts()[0].volume, 0.1f);
    EXPECT_FLOAT_EQ(starts()[1].volume, 0.8f);
    // The log holds only the volume at the start, so the live source is checked as well.
    EXPECT_FLOAT_EQ(voices()[0]->gameObject()->GetComponent<AudioSource>()->volume(), 0.1f);
}

TEST_F(SoundLoader, VoicesAgeOnScaledTimeAndGoAfterFiveSeconds) {
    startLoader();
    se->play_beat(3, 1);
    h.advance(4.9, 0.1f);
    EXPECT_EQ(voiceCount(), 1u);
    Time::setTimeScale(0);  // an end screen
    h.advance(10, 0.1f);
    EXPECT_EQ(voiceCount(), 1u);
    Time::setTimeScale(1);
    // Scaled age is now 4.9 + 0 + 0.3 = 5.2 seconds, past the limit; the ten seconds at scale 0
    // added nothing.
    h.advance(0.3, 0.1f);
    EXPECT_EQ(voiceCount(), 0u);
}

TEST_F(SoundLoader, DestroyOldOneRemovesVoicesOlderThanOneSecond) {
    startLoader();
    se->play_beat(3, 1);
    h.advance(1.05, 0.05f);
    se->play_beat(4, 1);
    h.frame(0.05f);
    // The first voice is about 1.1 seconds old here and the second 0.05, so only the first goes.
    // The next frame lets the removal finish.
    se->Destroy_old_one();
    h.frame(0.01f);
    ASSERT_EQ(voiceCount(), 1u);
    EXPECT_EQ(voices()[0]->Shape, 4);
}

TEST_F(SoundLoader, AgeLimitsAreStrictlyAboveOneAndFiveSeconds) {
    startLoader();
    se->play_beat(3, 1);
    SoundOneShot* v = voices().at(0);
    // Halves of a second add up exactly, so the voice sits on each limit without rounding.
    h.frame(0.5f);
    h.frame(0.5f);
    ASSERT_EQ(v->time, 1.0f);
    se->Destroy_old_one();
    EXPECT_FALSE(v->finished()) << "a voice of exactly one second is not old yet";
    for (int i = 0; i < 8; ++i) h.frame(0.5f);
    ASSERT_EQ(v->time, 5.0f);
    EXPECT_FALSE(v->finished()) << "a voice of exactly five seconds still sounds";
    EXPECT_EQ(voiceCount(), 1u);
    // From here the voice may be destroyed, so the test counts voices and no longer reads `v`.
    h.frame(0.5f);
    h.frame(0.01f);
    EXPECT_EQ(voiceCount(), 0u);
}

}  // namespace
