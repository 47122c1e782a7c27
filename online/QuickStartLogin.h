// The quick-start login: the smallest call to the game backend there is. Before its first frame
// it logs in once with the quick start's own login id and tells the log whether the backend
// answered. It belongs to no part of the game's flow.
#pragma once

#include "engine/GameObject.h"

class PlayFabLogin : public engine::ComponentT<PlayFabLogin> {
public:
    void Start() override;
};
