/*
 * Captures a key press into one slot of a caller's key set, and loads and saves such sets. The
 * caller raises the waiting flag and picks the slot; step, run each frame, writes through the
 * references in State and lowers the flag. Edits stay in the caller's array until save.
 */
#include "KeyCapture.h"

#include "data/SaveKeys.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace KeyCapture {

std::string LimitText(const std::string& input) {
    // Characters, not bytes: a name is never cut inside a multi-byte character.
    constexpr int kLimit = 10;
    int chars = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        // In UTF-8, bytes of the form 10xxxxxx continue a character, so only first bytes are
        // counted.
        if ((static_cast<unsigned char>(input[i]) & 0xC0) == 0x80) continue;
        // Reached at the first byte of the 11th character; exactly 10 characters come back whole.
        if (chars == kLimit) return input.substr(0, i);
        ++chars;
    }
    return input;
}

std::string shownName(KeyCode code) {
    return LimitText(keyCodeName(code));
}

bool step(const Input& input, State s) {
    if (!s.is_待機中 || !input.anyKeyDown()) return false;
    bool taken = false;
    for (KeyCode code : allKeyCodes()) {
        if (code >= Key::Mouse0 && code <= Key::Mouse0 + 6) continue;
        if (!input.GetKeyDown(code)) continue;
        if (s.待機num >= 0 && s.待機num < 5) {
            s.key[static_cast<size_t>(s.待機num)] = code;
            if (GameObject* o = s.KeyText[static_cast<size_t>(s.待機num)].get())
                if (auto* t = o->GetComponent<ui::Text>()) t->text = shownName(code);
            taken = true;
        }
        break;
    }
    if (GameObject* prompt = s.割当Ob.get()) prompt->SetActive(false);
    s.is_待機中 = false;
    return taken;
}

bool allDifferent(const Keys& keys) {
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i] == keys[j]) return false;
    return true;
}

Keys load() {
    Keys k{};
    for (int i = 0; i < SaveKeys::kSlots; ++i)
        k[static_cast<size_t>(i)] = SaveKeys::load(SaveKeys::PlayKey, i);
    return k;
}

bool save(const Keys& keys) {
    // The write stands before `&& ok`, so one failed slot does not keep the later ones from being
    // written.
    bool ok = true;
    for (int i = 0; i < SaveKeys::kSlots; ++i)
        ok = SaveKeys::save(SaveKeys::PlayKey, i, keys[static_cast<size_t>(i)]) && ok;
    return ok;
}

}  // namespace KeyCapture
