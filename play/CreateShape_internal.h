// Helpers shared by the shape component's source files: the scene parts the shape finds by tag at
// each use, and the render components of its object and its marker.
#pragma once

#include "CreateShape.h"
#include "DataBase.h"
#include "GameController.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace shape_detail {

constexpr float k2Pi = 6.2831855f;

inline GameController* findGC() {
    engine::GameObject* o = engine::FindWithTag(GameController::kTag);
    return o ? o->GetComponent<GameController>() : nullptr;
}

inline DataBase* findDB() {
    engine::GameObject* o = engine::FindWithTag(DataBase::kTag);
    return o ? o->GetComponent<DataBase>() : nullptr;
}

// The song of the controller, or null when there is no controller or no song.
inline const SongDate* songOf(const GameController* gc) { return gc ? gc->ThisSongDate.get() : nullptr; }

inline bool isWhiteModeSong(const GameController* gc) {
    const SongDate* s = songOf(gc);
    return s && s->isWhiteMode;
}

inline bool isStealthSong(const GameController* gc) {
    const SongDate* s = songOf(gc);
    return s && s->isステルス;
}

inline void setSpriteColor(engine::GameObject* o, engine::Color c) {
    if (!o) return;
    if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) sr->color = c;
}

inline engine::GameObject* firstChild(engine::GameObject* o) {
    if (!o || o->transform().childCount() == 0) return nullptr;
    return o->transform().child(0)->gameObject();
}

}  // namespace shape_detail
