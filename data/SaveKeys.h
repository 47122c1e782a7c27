// Every key of the save file, in one table: its text, value type, default and suffix rule.
// Code that reads or writes the save file names a key from here and never spells the text
// itself, so two places that share a key always agree on its name, type and default.
//
// Suffixed keys are the prefix followed directly by the suffix: a song's ID ("SavedStage" +
// "CG3HMQAVHL"), a training slot or play-key slot 0-4 ("SetBeat0"), or a stage type in decimal
// ("StageTypeSelectNum40").
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/SaveStore.h"

namespace SaveKeys {

enum class ValueType { Bool, Int, Float, String, KeyCode, BoolList };
enum class Suffix { None, SongID, Slot, StageType };

// The number of training slots and play keys.
constexpr int kSlots = 5;

// Stand-in for the default of a list of bool: the list is absent until written.
struct Absent {
    constexpr bool operator==(const Absent&) const = default;
};

// A key without suffix. `readAfterExists`: readers test that the key exists first and then
// read it without naming a default.
template <class T>
struct Key {
    std::string_view text;
    ValueType type;
    T def;
    bool readAfterExists = false;
    std::string name() const { return std::string(text); }
};

// A key per song: prefix + the song's ID.
template <class T>
struct SongKey {
    std::string_view prefix;
    ValueType type;
    T def;
    bool readAfterExists = false;
    std::string name(std::string_view songID) const {
        std::string s(prefix);
        s += songID;
        return s;
    }
};

// A key per slot 0-4: prefix + the slot index in decimal. The default may depend on the slot.
template <class T>
struct SlotKey {
    std::string_view prefix;
    ValueType type;
    std::array<T, kSlots> defs;
    bool readAfterExists = false;
    std::string name(int slot) const { return std::string(prefix) + std::to_string(slot); }
    T def(int slot) const { return defs[slot >= 0 && slot < kSlots ? slot : 0]; }
};

// A key per stage type: prefix + the stage type in decimal.
template <class T>
struct StageTypeKey {
    std::string_view prefix;
    ValueType type;
    T def;
    bool readAfterExists = false;
    std::string name(int stageType) const { return std::string(prefix) + std::to_string(stageType); }
};

template <class T>
constexpr std::array<T, kSlots> same(T v) {
    return {v, v, v, v, v};
}

using VT = ValueType;

// ---- device, language, identity, camera -------------------------------------------------
inline constexpr Key<bool> isMobile{"isMobile", VT::Bool, false};      // mobile mode when true
inline constexpr Key<int> Device_num{"Device_num", VT::Int, 0, true};  // explicit device: 0 mobile, 1 PC
inline constexpr Key<int> LangNum{"LangNum", VT::Int, 0};              // 0 Japanese, 1 English
inline constexpr Key<std::string_view> UserName{"UserName", VT::String, "未登録", true};
inline constexpr Key<float> CameraSize{"CameraSize", VT::Float, 5.0f};

// ---- options ---------------------------------------------------------------------------
inline constexpr Key<float> SESize{"SESize", VT::Float, 0.1f};  // sound volume
inline constexpr Key<bool> isDrum{"isDrum", VT::Bool, false};
inline constexpr Key<bool> is判定難{"is判定難", VT::Bool, false};
inline constexpr Key<bool> isランダム配置{"isランダム配置", VT::Bool, false};
inline constexpr Key<bool> is拍子表示{"is拍子表示", VT::Bool, false};
inline constexpr Key<bool> is大きい順{"is大きい順", VT::Bool, false};
inline constexpr Key<bool> is星型表示{"is星型表示", VT::Bool, false};
// The play keys, slot 0 leftmost: Z, X, C, V, B.
inline constexpr SlotKey<engine::SavedKey> PlayKey{
    "Key",
    VT::KeyCode,
    {engine::SavedKey{engine::Key::Z}, engine::SavedKey{engine::Key::X}, engine::SavedKey{engine::Key::C},
     engine::SavedKey{engine::Key::V}, engine::SavedKey{engine::Key::B}}};
inline constexpr Key<float> Offset_music{"Offset_music", VT::Float, 0.0f};  // milliseconds
inline constexpr Key<float> Offset_判定{"Offset_判定", VT::Float, 0.0f};    // milliseconds

// ---- stage select memory ---------------------------------------------------------------
inline constexpr StageTypeKey<int> StageTypeSelectNum{"StageTypeSelectNum", VT::Int, 0, true};
inline constexpr Key<int> select_num_saved{"select_num_saved", VT::Int, 0};  // carousel position, unbounded

// ---- hand-over keys and boot flags -----------------------------------------------------
inline constexpr Key<int> SongDateNum{"SongDateNum", VT::Int, 0};  // index into DataBase.SongList
inline constexpr Key<bool> isQorvan{"isQorvan", VT::Bool, false};
inline constexpr Key<bool> isTraining{"isTraining", VT::Bool, false};
inline constexpr Key<bool> isOffset{"isOffset", VT::Bool, false};
inline constexpr Key<bool> isはじめから{"isはじめから", VT::Bool, false};
inline constexpr Key<bool> isスタート直後{"isスタート直後", VT::Bool, false};
inline constexpr Key<bool> isNow練習直後{"isNow練習直後", VT::Bool, false};

// ---- progress per song -----------------------------------------------------------------
inline constexpr SongKey<int> SavedStage{"SavedStage", VT::Int, 0};  // resume point (stage index)
// Measure high score; the song card reads it only after it exists.
inline constexpr SongKey<int> High_Total_BeatCnt{"High_Total_BeatCnt", VT::Int, 0};
// Best accuracy in hundredths of a percent; the song card reads it only after it exists.
inline constexpr SongKey<int> Accuracy{"Accuracy", VT::Int, 0};
inline constexpr SongKey<bool> isクリア{"isクリア", VT::Bool, false};
// The single resume point of old save files, which belongs to song 1; the same text as the
// per-song prefix, with no suffix.
inline constexpr Key<int> SavedStageLegacy{SavedStage.prefix, VT::Int, 0};

// ---- training slots and training tempo -------------------------------------------------
inline constexpr SlotKey<int> SetBeat{"SetBeat", VT::Int, same(-1)};  // vertex count; -1 = empty slot
inline constexpr SlotKey<bool> SetBackBeat{"SetBackBeat", VT::Bool, same(false)};
inline constexpr SlotKey<Absent> SetRest{"SetRest", VT::BoolList, same(Absent{}),
                                         true};  // one flag per vertex
// Drum of the slot. -1 is the default of the stage builder and of the training editor's test of
// slot 0; the training editor's per-slot read defaults to the slot index instead.
inline constexpr SlotKey<int> SetDrum{"SetDrum", VT::Int, same(-1)};
inline constexpr std::array<int, kSlots> SetDrumEditorDefaults{0, 1, 2, 3, 4};
constexpr int kSetDrumUseSlotDefaults = -100;  // value of "SetDrum": use the slot defaults
// Chosen training tempo as an index into the training editor's tempo list (default 6, tempo 80);
// the training setup scene keeps the same meaning (play/TrainingTempo.h).
inline constexpr Key<int> BPM_value{"BPM_value", VT::Int, 6};
// The training tempo / 4, written beside "BPM_value"; read only to recognise older saves.
inline constexpr Key<float> TrainingBPM{"TrainingBPM", VT::Float, 0.0f};
inline constexpr Key<int> metronome_beat_dropdown_value{"metronome_beat_dropdown_value", VT::Int, 0};
inline constexpr Key<int> metronome_sound_dropdown_value{"metronome_sound_dropdown_value", VT::Int, 0};

// ---- the ranges of stored values ----------------------------------------------------------
// What the game itself writes under these keys. Reads that index, loop, divide or multiply with a
// stored value bring it into its range first (inRange below), since a hand-edited or damaged file
// may hold anything its type allows.
template <class T>
struct Range {
    T lo, hi;
};
inline constexpr Range<float> SESizeRange{0.0f, 1.0f};  // the volume sliders
// The language scene's fit of a 16:9 view: 5, or more on narrower screens.
inline constexpr Range<float> CameraSizeRange{5.0f, 50.0f};
// The calibration sliders step from -30 to 30; the offsets are saved as slider value x 10 ms.
constexpr int kOffsetSliderSteps = 30;
inline constexpr Range<float> OffsetRange{-10.0f * kOffsetSliderSteps, 10.0f * kOffsetSliderSteps};
inline constexpr Range<int> SetBeatRange{2, 31};  // the training editor's shapes; -1 is an empty slot
inline constexpr Range<int> SetDrumRange{-1, 4};  // no drum, or a drum dropdown index
inline constexpr Range<int> HighScoreRange{0, 2147483647};
inline constexpr Range<int> AccuracyRange{0, 10000};

// `v` as read under `key`, or the nearest end of `r` when it lies outside (NaN and a range's
// fallback: `fallback`). Each stored value outside its range is logged once, naming the key.
int inRange(std::string_view key, int v, Range<int> r);
float inRange(std::string_view key, float v, Range<float> r, float fallback);
// Forgets which values were logged, so each is logged again on its next read (a new game run).
void forgetLoggedRanges();

// ---- reading and writing through the table ------------------------------------------------
// load(key[, suffix]) reads with the table's default; loadExisting(key[, suffix]) is for reads
// right after exists() succeeded. A string key gives std::string, a key-code key an
// engine::KeyCode, and "SetRest" an optional list (nullopt while absent).
namespace detail {
inline engine::SaveStore& store() {
    return engine::SaveStore::get();
}

template <class T>
struct Io {  // bool, int, float
    using Value = T;
    static Value load(const std::string& n, const T& def) { return store().load<T>(n, def); }
    static Value loadExisting(const std::string& n) { return store().load<T>(n); }
    static bool save(const std::string& n, const Value& v) { return store().save<T>(n, v); }
};
template <>
struct Io<std::string_view> {
    using Value = std::string;
    static Value load(const std::string& n, std::string_view def) {
        return store().load<std::string>(n, std::string(def));
    }
    static Value loadExisting(const std::string& n) { return store().load<std::string>(n); }
    static bool save(const std::string& n, const Value& v) { return store().save<std::string>(n, v); }
};
template <>
struct Io<engine::SavedKey> {
    using Value = engine::KeyCode;
    static Value load(const std::string& n, engine::SavedKey def) { return store().loadKey(n, def.code); }
    static Value loadExisting(const std::string& n) { return store().load<engine::SavedKey>(n).code; }
    static bool save(const std::string& n, Value v) { return store().saveKey(n, v); }
};
template <>
struct Io<Absent> {
    using Value = std::vector<bool>;
    static std::optional<Value> load(const std::string& n, Absent) { return store().tryLoad<Value>(n); }
    static Value loadExisting(const std::string& n) { return store().load<Value>(n); }
    static bool save(const std::string& n, const Value& v) { return store().save<Value>(n, v); }
};
}  // namespace detail

template <class T>
using ValueOf = typename detail::Io<T>::Value;

template <class T>
auto load(const Key<T>& k) {
    return detail::Io<T>::load(k.name(), k.def);
}
template <class T>
auto load(const SongKey<T>& k, std::string_view songID) {
    return detail::Io<T>::load(k.name(songID), k.def);
}
template <class T>
auto load(const SlotKey<T>& k, int slot) {
    return detail::Io<T>::load(k.name(slot), k.def(slot));
}
template <class T>
auto load(const StageTypeKey<T>& k, int stageType) {
    return detail::Io<T>::load(k.name(stageType), k.def);
}

template <class T>
ValueOf<T> loadExisting(const Key<T>& k) {
    return detail::Io<T>::loadExisting(k.name());
}
template <class T>
ValueOf<T> loadExisting(const SongKey<T>& k, std::string_view songID) {
    return detail::Io<T>::loadExisting(k.name(songID));
}
template <class T>
ValueOf<T> loadExisting(const SlotKey<T>& k, int slot) {
    return detail::Io<T>::loadExisting(k.name(slot));
}
template <class T>
ValueOf<T> loadExisting(const StageTypeKey<T>& k, int stageType) {
    return detail::Io<T>::loadExisting(k.name(stageType));
}

template <class T>
bool save(const Key<T>& k, const ValueOf<T>& v) {
    return detail::Io<T>::save(k.name(), v);
}
template <class T>
bool save(const SongKey<T>& k, std::string_view songID, const ValueOf<T>& v) {
    return detail::Io<T>::save(k.name(songID), v);
}
template <class T>
bool save(const SlotKey<T>& k, int slot, const ValueOf<T>& v) {
    return detail::Io<T>::save(k.name(slot), v);
}
template <class T>
bool save(const StageTypeKey<T>& k, int stageType, const ValueOf<T>& v) {
    return detail::Io<T>::save(k.name(stageType), v);
}

// load() brought into a range.
inline float loadInRange(const Key<float>& k, Range<float> r) {
    return inRange(k.text, load(k), r, k.def);
}
inline int loadInRange(const SongKey<int>& k, std::string_view songID, Range<int> r) {
    return inRange(k.name(songID), load(k, songID), r);
}

template <class K, class... Args>
bool exists(const K& k, const Args&... suffix) {
    return detail::store().keyExists(k.name(suffix...));
}
// Removes the key; an absent key is no failure.
template <class K, class... Args>
bool remove(const K& k, const Args&... suffix) {
    return detail::store().deleteKey(k.name(suffix...));
}

// One row of the whole table, for listing and checking it.
struct KeyInfo {
    std::string_view text;  // the key, or the prefix of a suffixed key
    ValueType type;
    Suffix suffix;
};

// Every key of the save file.
std::span<const KeyInfo> allKeys();

}  // namespace SaveKeys
