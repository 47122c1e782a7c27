/*
 * Builds the palette and the song list on waking, sorts the songs into stage types, then answers
 * the stage-select queries from those groups. A group entry refers to its song by index into
 * SongList, so reordering that list after grouping would make entries point at the wrong songs.
 * Stage_upper and Stage_lower move a type's selection in memory only; save_selectnum writes it to
 * the save file, where SortSongType finds it at the next waking.
 */
#include "DataBase.h"

#include "Palette.h"
#include "SaveKeys.h"
#include "engine/World.h"

// SortSongType reads SongList, so it must come after LoadSongList. The palette is independent of
// both.
void DataBase::Awake() {
    LoadColorList();
    LoadSongList();
    SortSongType();
}

void DataBase::Update() {
    advancePreviewClock(engine::Time::deltaTime());
}

void DataBase::advancePreviewClock(float frameTime) {
    game_time += frameTime;
    const float measure = 60.0f / BPM;
    // Subtracting the measure, rather than resetting to zero, carries the overshoot into the next
    // one: at BPM 60, 0.98 s plus a 0.05 s frame becomes 0.03 s.
    if (game_time > measure) game_time -= measure;
}

// ---- palette ------------------------------------------------------------------------------

void DataBase::LoadColorList() {
    Palette::LoadColorList(ColorList);
}

void DataBase::change_color(int number, int 倍数, float& r, float& g, float& b) {
    Palette::change_color(number, 倍数, r, g, b);
}

engine::Color DataBase::get_shape_col(int num) const {
    return Palette::colorOrBlack(ColorList, num);
}

// ---- catalogue and grouping -----------------------------------------------------------------

void DataBase::LoadSongList() {
    buildCatalogue(SaveKeys::load(SaveKeys::isMobile));
}

int DataBase::check_Songtype(int num) const {
    for (size_t i = 0; i < SongTypeList.size(); ++i)
        if (SongTypeList[i].type_num == num) return static_cast<int>(i);
    return -1;
}

void DataBase::SortSongType() {
    // Per type: whether a selection was saved, and the selection it would have without one
    // (its last song of difficulty 0, else its first song).
    std::vector<bool> saved;
    std::vector<int> fallback;
    for (size_t k = 0; k < SongList.size(); ++k) {
        const SongDate& song = *SongList[k];
        SongEachType entry;
        entry.difficulty = song.difficulty;
        entry.difficulty_txt = song.difficultyText;
        entry.SongDate_num = static_cast<int>(k);

        // The index found here also addresses `saved` and `fallback`, which grow together with
        // SongTypeList.
        const int t = check_Songtype(song.StageType);
        if (t == -1) {
            SongType type;
            type.type_num = song.StageType;
            type.select_num = 0;
            // Existence is tested separately because a saved 0 and the default 0 would look the
            // same after loading.
            const bool hasSaved = SaveKeys::exists(SaveKeys::StageTypeSelectNum, song.StageType);
            if (hasSaved) type.select_num = SaveKeys::load(SaveKeys::StageTypeSelectNum, song.StageType);
            type.typeList.push_back(entry);
            SongTypeList.push_back(std::move(type));
            saved.push_back(hasSaved);
            fallback.push_back(0);
        } else {
            SongType& type = SongTypeList[t];
            type.typeList.push_back(entry);
            // Difficulties 1, 0, 2, 0 within one type move the fallback from 0 to 1 and then to 3.
            // It is tracked even when a selection was saved, since the range check after the loop
            // may need it.
            if (song.difficulty == 0) {
                fallback[t] = static_cast<int>(type.typeList.size()) - 1;
                if (!saved[t]) type.select_num = fallback[t];
            }
        }
    }
    // A saved selection that no longer points at an entry of its type (a damaged or foreign save
    // file) is treated as absent, so the queries never index outside the list.
    for (size_t t = 0; t < SongTypeList.size(); ++t) {
        SongType& type = SongTypeList[t];
        if (type.select_num < 0 || type.select_num >= static_cast<int>(type.typeList.size()))
            type.select_num = fallback[t];
    }
}

// ---- stage-select queries ---------------------------------------------------------------------

int DataBase::wrapIndex(int num) const {
    const int n = static_cast<int>(SongTypeList.size());
    if (n == 0) return -1;
    const int r = num % n;
    // The C++ remainder takes the sign of `num`, so negative results are shifted up: with 5 types,
    // -1 becomes 4 and 7 becomes 2.
    return r < 0 ? r + n : r;
}

const std::vector<SongEachType>& DataBase::get_SongEachType(int num, int& select_num) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<SongEachType> kNone;
    const int w = wrapIndex(num);
    if (w < 0) {
        select_num = 0;
        return kNone;
    }
    select_num = SongTypeList[w].select_num;
    return SongTypeList[w].typeList;
}

// Moves the selection one entry towards index 0 and stops there without wrapping. `select_num` is
// set in every case; the result tells whether the selection moved.
bool DataBase::Stage_upper(int num, int& select_num) {
    const int w = wrapIndex(num);
    if (w < 0) {
        select_num = 0;
        return false;
    }
    SongType& type = SongTypeList[w];
    if (type.select_num - 1 < 0) {
        select_num = type.select_num;
        return false;
    }
    select_num = --type.select_num;
    return true;
}

// The counterpart towards the end of the list: with 3 entries, 1 becomes 2 and returns true, and a
// further call stays at 2 and returns false.
bool DataBase::Stage_lower(int num, int& select_num) {
    const int w = wrapIndex(num);
    if (w < 0) {
        select_num = 0;
        return false;
    }
    SongType& type = SongTypeList[w];
    if (type.select_num + 1 >= static_cast<int>(type.typeList.size())) {
        select_num = type.select_num;
        return false;
    }
    select_num = ++type.select_num;
    return true;
}

void DataBase::save_selectnum(int num) const {
    const int w = wrapIndex(num);
    if (w < 0) return;
    // Keyed by the stage type's own number rather than its position, so the saved value still
    // matches if the order of types changes.
    SaveKeys::save(SaveKeys::StageTypeSelectNum, SongTypeList[w].type_num, SongTypeList[w].select_num);
}

int DataBase::get_SongDate_int(int num) const {
    const int w = wrapIndex(num);
    if (w < 0) return -1;
    const SongType& type = SongTypeList[w];
    // Needs no check here: every type is created with one entry, and SortSongType and the two
    // stepping methods keep the selection within the list.
    return type.typeList[type.select_num].SongDate_num;
}

std::shared_ptr<SongDate> DataBase::get_SongDate(int num) const {
    const int k = get_SongDate_int(num);
    if (k < 0 || k >= static_cast<int>(SongList.size())) return nullptr;
    return SongList[k];
}

void registerDatabaseTemplate() {
    engine::World::get().registerTemplate(DataBase::kTemplateName, [](engine::GameObject& g) {
        g.setTag(DataBase::kTag);
        g.AddComponent<DataBase>();
    });
}
