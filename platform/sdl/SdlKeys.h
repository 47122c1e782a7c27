// SDL key symbols to the engine's key codes.
#pragma once

#include <SDL.h>

#include "engine/Input.h"

namespace platform {

// Letters by the layout's symbol (the key that types 'z' is Z), falling back to the key's
// place on the keyboard when the layout types no Latin letter there. Key::None when unknown.
engine::KeyCode keyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);
// SDL mouse buttons (1 left, 2 middle, 3 right, 4, 5) to the engine's indexes (0 left, 1 right,
// 2 middle, 3, 4); -1 for others.
int mouseButtonFromSdl(int sdlButton);

}  // namespace platform
