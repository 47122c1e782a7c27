// Two camera targets for one settings button: where the camera goes while the key-config panel is
// shown and where it goes while it is hidden (mobile mode). It has no behaviour of its own; the
// title's Camera_Move_to_ANOTHER reads it.
#pragma once

#include "engine/GameObject.h"

class move_to_positions : public engine::ComponentT<move_to_positions> {
public:
    engine::Ref<engine::GameObject> ob_飛ばさず;  // target while the key-config panel is shown
    engine::Ref<engine::GameObject> ob_飛ばし;    // target while it is hidden
};
