/*
 * Appends fixed stages and random-stage rules to nowSD, the song under construction. Every
 * add_stage overload gets its record from newStage, which stores the two captions and returns a
 * reference for the overload to fill with shapes. Both newStage and add_random create a song when
 * nowSD is null, and later calls keep adding to that same song. Moving on to another song is up to
 * the caller, which pushes nowSD onto SongList and replaces it, as buildCatalogue does.
 */
#include "SongCatalogue.h"

#include <string>

namespace {
// The order here is role, name, English role, English name, while RhythmsData declares both roles
// first. All four have the same type, so swapped arguments would still compile.
void setCredits(RhythmsData& r, std::string_view staff_roll, std::string_view staff_name,
                std::string_view staff_roll_eng, std::string_view staff_name_eng) {
    r.staff_roll = staff_roll;
    r.staff_name = staff_name;
    r.staff_roll_eng = staff_roll_eng;
    r.staff_name_eng = staff_name_eng;
}
}  // namespace

// The reference points into the rhythm vector, and the next stage appended may move its elements.
// Callers must finish filling the record before they add another one.
RhythmsData& SongCatalogue::newStage(std::string_view text, std::string_view text_eng) {
    if (!nowSD) nowSD = std::make_shared<SongDate>();
    RhythmsData& r = nowSD->rhythm.emplace_back();
    r.説明 = text;
    r.説明_eng = text_eng;
    return r;
}

void SongCatalogue::add_stage(int i, std::string_view text, std::string_view text_eng) {
    // c_shape's constructor is explicit, so the count has to be wrapped. The shape is on the beat
    // and has no rests: a count of 4 gives four false flags.
    newStage(text, text_eng).shape = {c_shape(i)};
}

void SongCatalogue::add_stage(int i, int j, std::string_view text, std::string_view text_eng) {
    newStage(text, text_eng).shape = {c_shape(i), c_shape(j)};
}

void SongCatalogue::add_stage(int i, int j, int k, std::string_view text, std::string_view text_eng) {
    newStage(text, text_eng).shape = {c_shape(i), c_shape(j), c_shape(k)};
}

void SongCatalogue::add_stage(int i, int j, int k, int l, std::string_view text, std::string_view text_eng,
                              std::string_view staff_roll, std::string_view staff_name,
                              std::string_view staff_roll_eng, std::string_view staff_name_eng) {
    RhythmsData& r = newStage(text, text_eng);
    r.shape = {c_shape(i), c_shape(j), c_shape(k), c_shape(l)};
    setCredits(r, staff_roll, staff_name, staff_roll_eng, staff_name_eng);
}

void SongCatalogue::add_stage(int i, int j, int k, int l, int m, std::string_view text,
                              std::string_view text_eng, std::string_view staff_roll,
                              std::string_view staff_name, std::string_view staff_roll_eng,
                              std::string_view staff_name_eng) {
    RhythmsData& r = newStage(text, text_eng);
    r.shape = {c_shape(i), c_shape(j), c_shape(k), c_shape(l), c_shape(m)};
    setCredits(r, staff_roll, staff_name, staff_roll_eng, staff_name_eng);
}

void SongCatalogue::add_stage(std::string_view text, std::string_view text_eng,
                              const std::vector<BeatShape>& shapes) {
    RhythmsData& r = newStage(text, text_eng);
    r.shape.reserve(shapes.size());
    // The two-argument constructor gives each shape an all-false rest list of its own.
    for (const BeatShape& s : shapes) r.shape.emplace_back(s.count, s.backbeat);
}

void SongCatalogue::add_stage(std::string_view text, std::string_view text_eng,
                              const std::vector<RestShape>& shapes) {
    RhythmsData& r = newStage(text, text_eng);
    r.shape.reserve(shapes.size());
    // RestShape has no offbeat flag, so false fills that place to reach the constructor that takes
    // rests. That constructor copies the flags, so the stage does not depend on the caller's
    // vectors.
    for (const RestShape& s : shapes) r.shape.emplace_back(s.count, false, s.rests);
}

void SongCatalogue::add_stage(std::string_view text, std::string_view text_eng,
                              const std::vector<FullShape>& shapes) {
    RhythmsData& r = newStage(text, text_eng);
    r.shape.reserve(shapes.size());
    for (const FullShape& s : shapes) r.shape.emplace_back(s.count, s.backbeat, s.rests);
}

void SongCatalogue::add_random(int duration, int 個数, std::string_view text, std::string_view text_eng,
                               int MIN, int MAX, bool isAllowOverlap, float damageIncrease, bool isBackbeat) {
    if (!nowSD) nowSD = std::make_shared<SongDate>();
    // The new rule starts with rest_flag false and a rest range of 0 to 0, which stay that way
    // unless add_random_with_rest changes them.
    RhythmsRandomData& r = nowSD->random.emplace_back();
    r.duration = duration;
    r.個数 = 個数;
    r.説明 = text;
    r.説明_eng = text_eng;
    r.MIN = MIN;
    r.MAX = MAX;
    r.isAllowOverlap = isAllowOverlap;
    r.damageIncrease = damageIncrease;
    r.backbeat_flag = isBackbeat;
}

void SongCatalogue::add_random_with_rest(int duration, int 個数, std::string_view text,
                                         std::string_view text_eng, int MIN, int MAX, int rest_MIN,
                                         int rest_MAX, bool isAllowOverlap, float damageIncrease) {
    // A plain rule (never offbeat) with rests added.
    add_random(duration, 個数, text, text_eng, MIN, MAX, isAllowOverlap, damageIncrease, false);
    // add_random has just appended the rule, so back() is that one, and nowSD cannot be null here
    // even if it was on entry.
    RhythmsRandomData& r = nowSD->random.back();
    r.rest_MIN = rest_MIN;
    r.rest_MAX = rest_MAX;
    r.rest_flag = true;
}

std::vector<c_shape_graph> SongCatalogue::set_thumbnail(std::span<const c_shape_graph> c_graph) const {
    std::vector<c_shape_graph> out;
    out.reserve(c_graph.size());
    // An absent colour is copied as absent, so the polygon still takes the palette colour of its
    // vertex count.
    for (const c_shape_graph& g : c_graph) out.emplace_back(g.Count, g.size, g.col, g.angle, g.width);
    return out;
}
