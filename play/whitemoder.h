// Recolours the text, sprite or image of its object to `col` when the song being played is a
// white-mode song (a light background), so the game scene's labels stay readable on it.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

class whitemoder : public engine::ComponentT<whitemoder> {
public:
    engine::Color col{0.1f, 0.1f, 0.12f, 1};

    void Start() override { change_col(); }
    void change_col();
};
