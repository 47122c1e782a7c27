// The song list and the builders the catalogue is written with. The song database component
// carries these; they are kept apart from the component so the catalogue can be built and
// checked on its own.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "SongRecords.h"

// A shape given by vertex count and offbeat flag.
struct BeatShape {
    int count;
    bool backbeat;
};
// A shape given by vertex count and rest flags.
struct RestShape {
    int count;
    std::vector<bool> rests;
};
// A shape given by all three.
struct FullShape {
    int count;
    bool backbeat;
    std::vector<bool> rests;
};

class SongCatalogue {
public:
    // The catalogue in catalogue order; an index here is what "SongDateNum" hands over. The songs
    // are shared with whoever holds one (the game controller's song, the song cards), so a
    // reference to a song stays good for as long as it is held.
    std::vector<std::shared_ptr<SongDate>> SongList;
    // The song being built; the builders append to it.
    std::shared_ptr<SongDate> nowSD;

    // ---- fixed-stage builders: each appends one RhythmsData to nowSD.rhythm -------------
    void add_stage(int i, std::string_view text = "", std::string_view text_eng = "");
    void add_stage(int i, int j, std::string_view text = "", std::string_view text_eng = "");
    void add_stage(int i, int j, int k, std::string_view text = "", std::string_view text_eng = "");
    void add_stage(int i, int j, int k, int l, std::string_view text = "", std::string_view text_eng = "",
                   std::string_view staff_roll = "", std::string_view staff_name = "",
                   std::string_view staff_roll_eng = "", std::string_view staff_name_eng = "");
    void add_stage(int i, int j, int k, int l, int m, std::string_view text = "",
                   std::string_view text_eng = "", std::string_view staff_roll = "",
                   std::string_view staff_name = "", std::string_view staff_roll_eng = "",
                   std::string_view staff_name_eng = "");
    void add_stage(std::string_view text, std::string_view text_eng, const std::vector<BeatShape>& shapes);
    void add_stage(std::string_view text, std::string_view text_eng, const std::vector<RestShape>& shapes);
    void add_stage(std::string_view text, std::string_view text_eng, const std::vector<FullShape>& shapes);

    // ---- rule builders: each appends one RhythmsRandomData to nowSD.random --------------
    void add_random(int duration = 1, int 個数 = 1, std::string_view text = "",
                    std::string_view text_eng = "", int MIN = 2, int MAX = 12, bool isAllowOverlap = false,
                    float damageIncrease = 0, bool isBackbeat = false);
    void add_random_with_rest(int duration = 1, int 個数 = 1, std::string_view text = "",
                              std::string_view text_eng = "", int MIN = 2, int MAX = 12, int rest_MIN = 1,
                              int rest_MAX = 4, bool isAllowOverlap = true, float damageIncrease = 0);

    // A new list with a copy of every polygon, in order.
    std::vector<c_shape_graph> set_thumbnail(std::span<const c_shape_graph> c_graph) const;

    // Appends the twelve built-in songs to SongList. `isMobile` picks the wording of the
    // captions that depend on the device mode.
    void buildCatalogue(bool isMobile);

private:
    RhythmsData& newStage(std::string_view text, std::string_view text_eng);
};
