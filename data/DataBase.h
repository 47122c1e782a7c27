// The song database: the component that holds the song catalogue at run time. It lives on an
// object tagged "DB" made from the template "Database"; the title scene and the game scene each
// create one when they find none. Waking builds the palette, the whole catalogue and the
// grouping of the songs by stage type with the remembered selections.
#pragma once

#include <memory>
#include <vector>

#include "SongCatalogue.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class DataBase : public engine::ComponentT<DataBase>, public SongCatalogue {
public:
    static constexpr const char* kTemplateName = "Database";
    static constexpr const char* kTag = "DB";

    // Scene data: the shape template and the marker template handed to every preview shape.
    engine::Ref<engine::GameObject> LinePrefab;
    engine::Ref<engine::GameObject> HeroPrefab;

    std::vector<engine::Color> ColorList;  // the palette, index = vertex count 0-32
    float game_time = 0;                   // preview clock: time into the current preview measure
    float BPM = 60;                        // preview measures per minute (the title sets 6)
    // The stage types in order of first appearance in SongList.
    std::vector<SongType> SongTypeList;

    void Awake() override;
    void Update() override;

    // ---- palette -----------------------------------------------------------------------
    void LoadColorList();
    void change_color(int number, int 倍数, float& r, float& g, float& b);
    // ColorList[num], or opaque black outside the list.
    engine::Color get_shape_col(int num) const;

    // ---- catalogue and grouping ----------------------------------------------------------
    // Appends the twelve songs (captions by the saved device mode).
    void LoadSongList();
    void SortSongType();
    // Index in SongTypeList of the stage type `num`, -1 if absent (no wrap).
    int check_Songtype(int num) const;

    // ---- stage-select queries: `num` is a carousel position, wrapped into the stage types --
    const std::vector<SongEachType>& get_SongEachType(int num, int& select_num) const;
    bool Stage_upper(int num, int& select_num);
    bool Stage_lower(int num, int& select_num);
    void save_selectnum(int num) const;
    int get_SongDate_int(int num) const;
    std::shared_ptr<SongDate> get_SongDate(int num) const;

    // The stage type that a carousel position shows: num modulo the number of types, also for
    // negative positions. -1 while there are no types.
    int wrapIndex(int num) const;

    // One step of the preview clock, as run every frame.
    void advancePreviewClock(float frameTime);
};

// Registers the template "Database": an object tagged "DB" carrying a DataBase.
void registerDatabaseTemplate();
