// The song database's two preview-shape factories: the title polygons (a shape with a moving
// marker on the preview clock) and the song-card thumbnails (a still shape).
#pragma once

#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"

class DataBase;

// A preview shape with a marker at world position `v`, for the title polygons.
engine::GameObject* MakeNewShape_nonGame(DataBase& db, engine::Vec3 v, int Count, float radius, float width = 0.08f,
                                         bool isBlack = false, int order = 1);
// A still shape without marker or sound at the origin (the caller places it), for the song-card
// thumbnails; `v` is not used.
engine::GameObject* MakeNewShape_justShape(DataBase& db, engine::Vec3 v, int Count, float radius, float width = 0.08f,
                                           bool isBlack = false, std::optional<engine::Color> color = std::nullopt,
                                           float rotation360 = 0);
