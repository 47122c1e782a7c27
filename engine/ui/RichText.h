// Rich text: the <size=N> and <color=#RRGGBB> tags of text components, and UTF-8 helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// A stretch of text with one size and one colour.
struct TextRun {
    std::u32string text;
    float size = 0;
    Color color;
};

// Splits `text` into runs. Tags:
//   <size=N>  absolute size (in the text's units), <size=N%> relative, <size=+N>/<size=-N> added,
//   <size=Nem> times the base size; </size> returns to the enclosing size.
//   <color=#RRGGBB>, <color=#RRGGBBAA> (or a few names: red, white, ...); </color> returns. The tag
//   colour's alpha is multiplied by the base colour's alpha, so fading a text fades its tags too.
// Tags nest. Anything else that looks like a tag, and malformed tags, stay as written; closing tags
// without an opening one are dropped. With `rich` false the text is one run, tags and all.
std::vector<TextRun> parseRichText(std::string_view text, float baseSize, Color baseColor, bool rich = true);

// The text without its tags (what a player reads).
std::string plainText(std::string_view text);

// Malformed sequences decode as U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view s);
std::string encodeUtf8(std::u32string_view s);
std::string encodeUtf8(char32_t c);

}  // namespace engine::ui
