/*
 * Carries the input state from one frame to the next and translates between key codes and their
 * names. nextFrame empties what holds for one frame only and leaves held keys alone, so a key
 * stays held until it is released. The names live in a table with one map for each direction,
 * filled on first use and only read afterwards. Naming a code, finding a code by name and listing
 * the codes all read that same table.
 */
#include "Input.h"

#include <map>

namespace engine {

void InputState::shiftTimes(double offset) {
    for (auto& [k, t] : downTime) t += offset;
    // A negative time means unknown and must stay negative, or the offset could turn it into a
    // real-looking time.
    for (auto& t : touches)
        if (t.time >= 0) t.time += offset;
}

void InputState::nextFrame() {
    down.clear();
    downTime.clear();
    up.clear();
    textInput.clear();
    scrollDelta = {};
    // Touches that ended are gone; the others carry on as stationary until the backend moves them.
    std::vector<Touch> kept;
    for (auto& t : touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            // A touch that began or moved must not report it again next frame.
            t.phase = TouchPhase::Stationary;
            kept.push_back(t);
        }
    touches = std::move(kept);
}

namespace {
struct KeyNames {
    std::map<KeyCode, std::string> byCode;
    std::map<std::string, KeyCode> byName;
    std::vector<KeyCode> all;
    void add(KeyCode c, const std::string& n) {
        // A repeated code or name would overwrite the earlier entry, so both must be unique for
        // the two maps to mirror each other.
        byCode[c] = n;
        byName[n] = c;
    }
    KeyNames() {
        add(Key::None, "None");
        add(Key::Backspace, "Backspace");
        add(Key::Tab, "Tab");
        add(Key::Return, "Return");
        add(Key::Escape, "Escape");
        add(Key::Space, "Space");
        add(Key::Delete, "Delete");
        const std::pair<char, const char*> punct[] = {
            {'!', "Exclaim"},     {'"', "DoubleQuote"}, {'#', "Hash"},         {'$', "Dollar"},
            {'%', "Percent"},     {'&', "Ampersand"},   {'\'', "Quote"},       {'(', "LeftParen"},
            {')', "RightParen"},  {'*', "Asterisk"},    {'+', "Plus"},         {',', "Comma"},
            {'-', "Minus"},       {'.', "Period"},      {'/', "Slash"},        {':', "Colon"},
            {';', "Semicolon"},   {'<', "Less"},        {'=', "Equals"},       {'>', "Greater"},
            {'?', "Question"},    {'@', "At"},          {'[', "LeftBracket"},  {'\\', "Backslash"},
            {']', "RightBracket"}, {'^', "Caret"},      {'_', "Underscore"},   {'`', "BackQuote"},
            {'{', "LeftCurlyBracket"}, {'|', "Pipe"},   {'}', "RightCurlyBracket"}, {'~', "Tilde"},
        };
        for (auto& [c, n] : punct) add(c, n);
        for (char c = '0'; c <= '9'; ++c) add(c, std::string("Alpha") + c);
        // The code is the lower-case character but the name is upper case: 'c' (99) is named "C".
        for (char c = 'a'; c <= 'z'; ++c) add(c, std::string(1, static_cast<char>(c - 'a' + 'A')));
        for (int i = 0; i <= 9; ++i) add(Key::Keypad0 + i, "Keypad" + std::to_string(i));
        add(Key::KeypadPeriod, "KeypadPeriod");
        add(Key::KeypadDivide, "KeypadDivide");
        add(Key::KeypadMultiply, "KeypadMultiply");
        add(Key::KeypadMinus, "KeypadMinus");
        add(Key::KeypadPlus, "KeypadPlus");
        add(Key::KeypadEnter, "KeypadEnter");
        add(Key::UpArrow, "UpArrow");
        add(Key::DownArrow, "DownArrow");
        add(Key::RightArrow, "RightArrow");
        add(Key::LeftArrow, "LeftArrow");
        add(Key::Insert, "Insert");
        add(Key::Home, "Home");
        add(Key::End, "End");
        add(Key::PageUp, "PageUp");
        add(Key::PageDown, "PageDown");
        for (int i = 0; i < 12; ++i) add(Key::F1 + i, "F" + std::to_string(i + 1));
        add(Key::RightShift, "RightShift");
        add(Key::LeftShift, "LeftShift");
        add(Key::RightControl, "RightControl");
        add(Key::LeftControl, "LeftControl");
        add(Key::RightAlt, "RightAlt");
        add(Key::LeftAlt, "LeftAlt");
        for (int i = 0; i <= 6; ++i) add(Key::Mouse0 + i, "Mouse" + std::to_string(i));
        // std::map iterates in ascending key order, which gives the list its order.
        for (auto& [c, n] : byCode)
            if (c != Key::None) all.push_back(c);
    }
};
const KeyNames& names() {
    static const KeyNames n;
    return n;
}
}  // namespace

std::string keyCodeName(KeyCode code) {
    auto& m = names().byCode;
    auto it = m.find(code);
    return it != m.end() ? it->second : std::to_string(code);
}

KeyCode keyCodeFromName(const std::string& name) {
    auto& m = names().byName;
    auto it = m.find(name);
    // The match is exact, case included: "A" gives 97, "a" gives None.
    return it != m.end() ? it->second : Key::None;
}

const std::vector<KeyCode>& allKeyCodes() { return names().all; }

}  // namespace engine
