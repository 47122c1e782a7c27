// The plain records of the song catalogue: a song with its fixed stages, random-stage rules and
// thumbnail, and the two records with which the song database groups songs by stage type.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

// The rest flags of one shape. A RestList is a handle: copies of it are the same list, so a
// stage record, the slot arrays of the game controller and the shape on the field can all look
// at one list (the training rest mode edits a shape's flags and the slot sees the change).
// `copyOf` makes an independent list.
class RestList {
public:
    RestList() : flags_(std::make_shared<std::vector<bool>>()) {}
    static RestList copyOf(const std::vector<bool>& flags) { return RestList(flags); }
    static RestList allFalse(int count) { return RestList(std::vector<bool>(count > 0 ? count : 0, false)); }

    int size() const { return static_cast<int>(flags_->size()); }
    bool empty() const { return flags_->empty(); }
    bool operator[](int i) const { return (*flags_)[i]; }
    void set(int i, bool rest) { (*flags_)[i] = rest; }
    void push_back(bool rest) { flags_->push_back(rest); }
    void clear() { flags_->clear(); }
    int restCount() const;

    // The flags themselves, e.g. for the save file.
    const std::vector<bool>& values() const { return *flags_; }
    std::vector<bool>& values() { return *flags_; }

    bool isSameListAs(const RestList& other) const { return flags_ == other.flags_; }
    // Equal contents (not necessarily the same list).
    bool operator==(const RestList& other) const { return *flags_ == *other.flags_; }

private:
    explicit RestList(std::vector<bool> flags)
        : flags_(std::make_shared<std::vector<bool>>(std::move(flags))) {}
    std::shared_ptr<std::vector<bool>> flags_;
};

// One shape of a fixed or random stage.
class c_shape {
public:
    int Count = 2;          // vertex count, i.e. beats per measure
    bool backbeat = false;  // offbeat: turned by half a vertex step
    RestList rest;          // one flag per vertex, true = rest; index 0 is the top vertex, then clockwise

    explicit c_shape(int Count_ = 2, bool backbeat_ = false);
    c_shape(int Count_, bool backbeat_, const std::vector<bool>& rest_);

    // No list: Count false flags. A list: an independent copy of it, whatever its length (a length
    // other than Count is reported on the log, and users of `rest` must not assume Count entries).
    void InitializeRest(const std::vector<bool>* rest_);
};

// One polygon of a song's thumbnail on its song card.
class c_shape_graph {
public:
    int Count = 2;
    float size = 1.0f;                 // radius handed to the preview-shape factory
    std::optional<engine::Color> col;  // absent: the palette colour of Count
    float angle = 0;                   // degrees about the view axis
    float width = 0.05f;               // line width

    explicit c_shape_graph(int Count_ = 2, float size_ = 1.0f,
                           std::optional<engine::Color> col_ = std::nullopt, float angle_ = 0,
                           float width_ = 0.05f)
        : Count(Count_), size(size_), col(col_), angle(angle_), width(width_) {}
};

// One fixed stage: its shapes, its caption pair and an optional credit line.
class RhythmsData {
public:
    std::vector<c_shape> shape;
    std::string 説明;      // caption, Japanese (set by the builders)
    std::string 説明_eng;  // caption, English
    // Credit line; an empty role shows none. The builders fill all four together.
    std::string staff_roll = "";
    std::string staff_roll_eng = "";
    std::string staff_name = "";
    std::string staff_name_eng = "";
};

// One random-stage rule.
class RhythmsRandomData {
public:
    int duration = 0;  // random stages covered; -1 = all further ones
    int 個数 = 0;      // shapes per stage
    std::string 説明;  // a caption holding "[RandomRest]" gets the rule's ranges put in
    std::string 説明_eng;
    int MIN = 0;  // vertex counts drawn from MIN to MAX, both included
    int MAX = 0;
    bool isAllowOverlap = false;  // vertex counts may repeat in a stage, any number of times
    bool rest_flag = false;       // the stage gets rest vertices
    int rest_MAX = 0;
    int rest_MIN = 0;
    bool backbeat_flag = false;  // shapes may be offbeat
    int BPM = 0;                 // carried, never used
    float damageIncrease = 0;    // added to the extra damage per miss when a stage of this rule is built
};

// One song, i.e. one entry of stage select.
class SongDate {
public:
    std::string ID;  // 10 of A-Z 0-9: suffix of the per-song save keys and leaderboard statistic name
    std::vector<RhythmsData> rhythm;
    std::vector<RhythmsRandomData> random;
    std::string タイトル;
    std::string タイトル_eng;
    std::string 説明;
    std::string 説明_eng;
    int StageType = 0;
    int difficulty = 0;  // 0 marks the entry stage select shows first within its type
    std::string difficultyText;
    int 練習 = 2;       // practice measures at the start of every stage
    int 小節数 = 6;     // measures per stage
    int セーブMAX = 3;  // the resume point lies this many stages behind the stage reached
    int BPM = 80;
    float HP_restore = 5.0f / 12.0f;  // 0.41666666
    float HP_damage = 5;
    float HP_stage_restore = 30;
    bool isクリア = false;
    bool is判定難 = false;
    bool is精度ランキング = false;
    bool isステルス = false;
    bool isWhiteMode = false;
    std::vector<c_shape_graph> song_shape;
    std::vector<std::string> tweet_message;
    std::vector<std::string> tweet_message_eng;
    std::vector<std::string> plus説明;
    std::vector<std::string> plus説明_eng;
    int Background_type = 0;
    std::vector<engine::Color> BackgroundColor;
};

// One entry of a stage type's difficulty list.
class SongEachType {
public:
    int difficulty = 0;  // copy of the song's difficulty; nothing reads it
    std::string difficulty_txt;
    int SongDate_num = 0;  // index of the song in DataBase.SongList
};

// One stage type with its entries in catalogue order.
class SongType {
public:
    int select_num = 0;  // index in typeList of the selected entry
    int type_num = 0;    // the StageType of the group
    std::vector<SongEachType> typeList;
};

// Declared with the other records; nothing uses it.
class StageInfo {
public:
    std::vector<int> shape_num;
    std::string 説明;
    std::string 説明_eng;
};
