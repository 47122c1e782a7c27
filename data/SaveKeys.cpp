/*
 * Lists the save keys as uniform rows and pulls stored numbers back into their ranges. Both
 * inRange overloads return a value inside its range untouched; otherwise they pick a replacement
 * and log it through one shared set of lines. The save file itself is not rewritten here, so a bad
 * value is corrected again on each read.
 */
#include "SaveKeys.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/Log.h"

namespace SaveKeys {
namespace {

template <class K>
constexpr KeyInfo plain(const K& k) {
    return {k.text, k.type, Suffix::None};
}
template <class K>
constexpr KeyInfo suffixed(const K& k, Suffix s) {
    return {k.prefix, k.type, s};
}

// A key added to the header needs its row added here by hand. "SavedStage" occurs twice, with and
// without a suffix, so text alone does not identify a row.
constexpr KeyInfo kAll[] = {
    plain(isMobile),
    plain(Device_num),
    plain(LangNum),
    plain(UserName),
    plain(CameraSize),
    plain(SESize),
    plain(isDrum),
    plain(is判定難),
    plain(isランダム配置),
    plain(is拍子表示),
    plain(is大きい順),
    plain(is星型表示),
    suffixed(PlayKey, Suffix::Slot),
    plain(Offset_music),
    plain(Offset_判定),
    suffixed(StageTypeSelectNum, Suffix::StageType),
    plain(select_num_saved),
    plain(SongDateNum),
    plain(isQorvan),
    plain(isTraining),
    plain(isOffset),
    plain(isはじめから),
    plain(isスタート直後),
    plain(isNow練習直後),
    suffixed(SavedStage, Suffix::SongID),
    suffixed(High_Total_BeatCnt, Suffix::SongID),
    suffixed(Accuracy, Suffix::SongID),
    suffixed(isクリア, Suffix::SongID),
    plain(SavedStageLegacy),
    suffixed(SetBeat, Suffix::Slot),
    suffixed(SetBackBeat, Suffix::Slot),
    suffixed(SetRest, Suffix::Slot),
    suffixed(SetDrum, Suffix::Slot),
    plain(BPM_value),
    plain(TrainingBPM),
    plain(metronome_beat_dropdown_value),
    plain(metronome_sound_dropdown_value),
};

}  // namespace

namespace {

// The lines logged so far: once per key and value, since a value read every frame would
// otherwise fill the log.
std::set<std::string>& told() {
    static std::set<std::string> lines;
    return lines;
}

template <class T>
void logOutOfRange(std::string_view key, T v, Range<T> r, T now) {
    std::ostringstream line;
    line << "Save key \"" << key << "\" holds " << v << ", outside " << r.lo << " to " << r.hi
         << "; it reads as " << now;
    if (told().insert(line.str()).second) engine::Debug::LogWarning(line.str());
}

}  // namespace

void forgetLoggedRanges() {
    told().clear();
}

// With SetBeatRange 40 becomes 31, but -1 becomes 2, so callers must test for the empty slot
// first.
int inRange(std::string_view key, int v, Range<int> r) {
    if (v >= r.lo && v <= r.hi) return v;
    const int now = v < r.lo ? r.lo : r.hi;
    logOutOfRange(key, v, r, now);
    return now;
}

float inRange(std::string_view key, float v, Range<float> r, float fallback) {
    if (v >= r.lo && v <= r.hi) return v;
    // NaN fails every comparison, so without the isnan test it would end up as r.hi: full volume
    // for SESize instead of 0.1.
    const float now = std::isnan(v) ? fallback : v < r.lo ? r.lo : r.hi;
    logOutOfRange(key, v, r, now);
    return now;
}

std::span<const KeyInfo> allKeys() {
    return kAll;
}

}  // namespace SaveKeys
