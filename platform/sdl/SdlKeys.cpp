/*
 * Turns what SDL reports for a key or a mouse button into the numbers the engine's input model
 * uses. Both functions are plain lookups without state, and both have a value for input they do
 * not know: K::None for a key, -1 for a button. A key is tried by its symbol first and by its
 * place on the keyboard last, so the order of the tests decides the result.
 */
#include "SdlKeys.h"

namespace platform {

namespace K = engine::Key;

engine::KeyCode keyFromSdl(SDL_Keycode sym, SDL_Scancode sc) {
    if (sym >= 'a' && sym <= 'z') return sym;
    if (sym >= 'A' && sym <= 'Z') return sym - 'A' + 'a';
    // Backspace, tab, return and escape lie below 32 and delete is 127, so this range leaves them
    // to the switch.
    if (sym >= 32 && sym < 127) return sym;  // digits, space and punctuation are their characters
    switch (sym) {
        case SDLK_BACKSPACE: return K::Backspace;
        case SDLK_TAB: return K::Tab;
        case SDLK_RETURN: return K::Return;
        case SDLK_ESCAPE: return K::Escape;
        case SDLK_DELETE: return K::Delete;
        case SDLK_KP_0: return K::Keypad0;
        case SDLK_KP_1: return K::Keypad0 + 1;
        case SDLK_KP_2: return K::Keypad0 + 2;
        case SDLK_KP_3: return K::Keypad0 + 3;
        case SDLK_KP_4: return K::Keypad0 + 4;
        case SDLK_KP_5: return K::Keypad0 + 5;
        case SDLK_KP_6: return K::Keypad0 + 6;
        case SDLK_KP_7: return K::Keypad0 + 7;
        case SDLK_KP_8: return K::Keypad0 + 8;
        case SDLK_KP_9: return K::Keypad0 + 9;
        case SDLK_KP_PERIOD: return K::KeypadPeriod;
        case SDLK_KP_DIVIDE: return K::KeypadDivide;
        case SDLK_KP_MULTIPLY: return K::KeypadMultiply;
        case SDLK_KP_MINUS: return K::KeypadMinus;
        case SDLK_KP_PLUS: return K::KeypadPlus;
        case SDLK_KP_ENTER: return K::KeypadEnter;
        case SDLK_UP: return K::UpArrow;
        case SDLK_DOWN: return K::DownArrow;
        case SDLK_RIGHT: return K::RightArrow;
        case SDLK_LEFT: return K::LeftArrow;
        case SDLK_INSERT: return K::Insert;
        case SDLK_HOME: return K::Home;
        case SDLK_END: return K::End;
        case SDLK_PAGEUP: return K::PageUp;
        case SDLK_PAGEDOWN: return K::PageDown;
        case SDLK_F1: return K::F1;
        // The function keys count up from F1 as the keypad digits do from Keypad0, so the engine's
        // codes for both must stay consecutive.
        case SDLK_F2: return K::F1 + 1;
        case SDLK_F3: return K::F1 + 2;
        case SDLK_F4: return K::F1 + 3;
        case SDLK_F5: return K::F1 + 4;
        case SDLK_F6: return K::F1 + 5;
        case SDLK_F7: return K::F1 + 6;
        case SDLK_F8: return K::F1 + 7;
        case SDLK_F9: return K::F1 + 8;
        case SDLK_F10: return K::F1 + 9;
        case SDLK_F11: return K::F1 + 10;
        case SDLK_F12: return K::F1 + 11;
        case SDLK_RSHIFT: return K::RightShift;
        case SDLK_LSHIFT: return K::LeftShift;
        case SDLK_RCTRL: return K::RightControl;
        case SDLK_LCTRL: return K::LeftControl;
        case SDLK_RALT: return K::RightAlt;
        case SDLK_LALT: return K::LeftAlt;
        default: break;
    }
    // Reached when the symbol matched nothing above: a Cyrillic letter on the A key has a symbol
    // far past 126, and its scancode gives 'a'.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'a' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    // SDL numbers the scancode of 0 after that of 9, so it needs its own test.
    if (sc == SDL_SCANCODE_0) return '0';
    return K::None;
}

int mouseButtonFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace platform
