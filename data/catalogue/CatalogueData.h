// The built-in catalogue as data: the song table, every song's fixed stages in stage notation,
// the credit lines, the random-stage rules and the captions that depend on the device mode.
// SongCatalogue::buildCatalogue feeds all of it through the builders, song by song.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/StageNotation.h"
#include "catalogue/Texts.h"

namespace catalogue {

constexpr int kSongCount = 12;

// A colour as 8-bit channels; the stored channel is the value divided by 255.
struct Rgba8 {
    std::uint8_t r, g, b, a;
};

// One thumbnail polygon: vertex count, size, colour (absent = palette), angle, width.
struct ThumbSpec {
    int count;
    float size;
    std::optional<Rgba8> col;
    float angle;
    float width;
};

struct SongSpec {
    std::string_view ID;
    int StageType;
    int difficulty;
    std::string_view difficultyText;
    TextPair title;        // タイトル / タイトル_eng
    TextPair description;  // 説明 / 説明_eng
    int BPM;
    int 小節数;
    int セーブMAX;
    float HP_damage;
    bool isクリア = false;
    bool is判定難 = false;
    bool is精度ランキング = false;
    bool isステルス = false;
    bool isWhiteMode = false;
    int Background_type = 0;
    Rgba8 background[2] = {};
    std::span<const ThumbSpec> thumbnail = {};
    StageKind stageKind = StageKind::Counts;
    std::span<const TextPair> extraRuleLines = {};  // plus説明 / plus説明_eng
    int shareTextCount = 6;                         // entries of tweet_message
    int shareTextsOf = -1;                          // take the share texts of this song instead (-1: its own)
};

// Credit line of one fixed stage, in the argument order of the four- and five-shape builders.
struct CreditSpec {
    int song;
    int stage;
    std::string_view staff_roll, staff_name, staff_roll_eng, staff_name_eng;
};

// One random-stage rule, field for field.
struct RuleSpec {
    int duration;
    int 個数;
    int MIN;
    int MAX;
    bool isAllowOverlap;
    bool rest_flag;
    int rest_MIN;
    int rest_MAX;
    bool backbeat_flag;
    float damageIncrease;
    TextPair caption;
};

// A caption chosen by the device mode when the catalogue is built.
struct DeviceCaption {
    int song;
    int stage;
    TextPair mobile;
    TextPair pc;
};

std::span<const SongSpec> songs();
std::span<const std::string_view> fixedStages(int song);
std::span<const CreditSpec> credits();
std::span<const RuleSpec> randomRules(int song);
std::span<const DeviceCaption> deviceCaptions();

}  // namespace catalogue
