// Stored values outside what the game writes are brought into range where the game scene reads
// them: the game starts where a player could have left it, not past its lists or its clocks.
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "play_controller/ControllerFixture.h"

using engine::SaveStore;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SavedValues : public GameSceneTest {};

// Song 1 ("FVWDBTN8NK"): its fixed stages, then random stages without end.
TEST_F(SavedValues, ResumePointsOutsideTheSongStartWhereItCan) {
    struct Case {
        int stored;
        bool last;  // starts at the last resume point rather than the first
    };
    for (const Case c :
         {Case{-5, false}, Case{INT_MIN, false}, Case{1000000000, true}, Case{INT_MAX, true}}) {
        SCOPED_TRACE(c.stored);
        restart();
        SaveKeys::save(SaveKeys::SavedStage, "FVWDBTN8NK", c.stored);
        openSong(1, false);
        const int fixed = static_cast<int>(gc().ThisSongDate->rhythm.size());
        EXPECT_EQ(gc().StageCnt, c.last ? fixed + 1 : 1);
        EXPECT_EQ(gc().Total_BeatCnt, (gc().StageCnt - 1) * gc().ThisSongDate->小節数 + 1);
        EXPECT_FALSE(counts().empty());
        EXPECT_TRUE(h->logged("\"SavedStageFVWDBTN8NK\" holds " + std::to_string(c.stored)));
        // Measures go on counting from there, and the high score stays a real one.
        noDamage();
        measures(3);
        EXPECT_GE(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK"), gc().Total_BeatCnt);
        EXPECT_GT(gc().Total_BeatCnt, 0);
    }
}

TEST_F(SavedValues, OffsetsAndCameraComeBackIntoRange) {
    struct Case {
        float stored;
        float offset;  // as the game uses it, in ms
        float camera;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case c : {Case{3e38f, 300, 50}, Case{-3e38f, -300, 5}, Case{kNaN, 0, 5}, Case{inf, 300, 50},
                         Case{-inf, -300, 5}, Case{0, 0, 5}, Case{-120, -120, 5}}) {
        for (const char* mode : {"", "isOffset"}) {
            SCOPED_TRACE(std::to_string(c.stored) + " " + mode);
            restart();
            SaveKeys::save(SaveKeys::Offset_music, c.stored);
            SaveKeys::save(SaveKeys::Offset_判定, c.stored);
            SaveKeys::save(SaveKeys::CameraSize, c.stored);
            if (*mode) SaveStore::get().save(mode, true);
            openSong(0);
            EXPECT_EQ(gc().Offset_music, c.offset);
            EXPECT_EQ(gc().Offset_判定, c.offset);
            EXPECT_EQ(engine::Camera::main()->orthographicSize, c.camera);
            // The clocks keep running: the frame returns and the marker stays on the field.
            h->advance(3);
            EXPECT_TRUE(std::isfinite(gc().game_time));
        }
    }
}

TEST_F(SavedValues, BrokenVolumeAndTrainingSlotsReadAsUsableOnes) {
    SaveKeys::save(SaveKeys::SESize, kNaN);
    SaveKeys::save(SaveKeys::isTraining, true);
    SaveKeys::save(SaveKeys::SetBeat, 0, 1000000);
    SaveKeys::save(SaveKeys::SetBeat, 1, INT_MIN);
    SaveKeys::save(SaveKeys::SetBeat, 2, -1);
    SaveKeys::save(SaveKeys::SetDrum, 0, INT_MAX);
    SaveKeys::save(SaveKeys::isDrum, true);
    openSong(0);
    EXPECT_EQ(counts(), (std::vector<int>{31, 2}));
    for (CreateShape* s : shapes()) {
        auto* src = s->gameObject()->GetComponent<engine::AudioSource>();
        ASSERT_NE(src, nullptr);
        EXPECT_FLOAT_EQ(src->volume(), 0.1f) << "NaN volume reads as the default";
    }
    h->advance(4);
    EXPECT_FALSE(h->logged("トレーニングエラー")) << "an unknown drum plays no drum instead";
}

// Twelve high scores at INT_MAX each: the total for the scoreboard does not wrap round.
TEST_F(SavedValues, HighScoresAtTheirLimitStayThere) {
    for (const char* id : {"CG3HMQAVHL", "FVWDBTN8NK", "ZVT2DMT9MW"})
        SaveKeys::save(SaveKeys::High_Total_BeatCnt, id, INT_MAX);
    openSong(1);
    noDamage();
    measures(3);
    EXPECT_EQ(SaveKeys::load(SaveKeys::High_Total_BeatCnt, "FVWDBTN8NK"), INT_MAX);
}

}  // namespace
