// Keeps a background quad over the whole view: on a window narrower than the quad's shape (a
// portrait one) it grows, evenly, until its edges lie outside the view, so the song's colours
// reach the window's edges instead of a band of the camera's clear colour above and below.
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

class BackgroundCover : public engine::ComponentT<BackgroundCover> {
public:
    void Start() override { cover(); }
    void Update() override { cover(); }

private:
    void cover();
};
