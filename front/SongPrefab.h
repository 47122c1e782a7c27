// One song card of stage select: the song's title and description, the difficulty list of its
// stage type, the details and progress texts and the thumbnail polygons, which flip about the
// vertical axis. Cards carry the tag "song"; only the card at the top of the carousel shows its
// texts.
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

class SongPrefab : public engine::ComponentT<SongPrefab> {
public:
    static constexpr const char* kTag = "song";

    engine::Ref<engine::GameObject> タイトル;     // the song's title (a text)
    engine::Ref<engine::GameObject> 説明;         // its description (a text)
    engine::Ref<engine::GameObject> ShapeRoot;    // parent of the thumbnail polygons
    engine::Ref<engine::GameObject> 進行度_text;  // progress
    engine::Ref<engine::GameObject> 詳細_text;    // details
    int angle = 0;                                // the octagon vertex the card stands on
    engine::Ref<engine::GameObject> Difficulty;   // inactive template of one difficulty label
    // The plate behind the thumbnail (a sprite, hidden unless shown): a song played on a light
    // background, whose translucent grey lines would vanish on the dark of stage select, shows
    // its thumbnail on that background.
    engine::Ref<engine::GameObject> ThumbnailBack;

    void Disable_song_explain();
    void Enable_song_explain();

private:
    void showTexts(bool on);
};

// One label of a card's difficulty list.
class DifficultInfo : public engine::ComponentT<DifficultInfo> {
public:
    int number = 0;  // index of the entry in the stage type's difficulty list
    int ずれ = 0;    // selected index minus number: 0 the selected entry, easier ones above
};
