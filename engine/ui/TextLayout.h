// Lays text out in lines: explicit line breaks, wrapping at the rectangle's width (anywhere
// between CJK characters, at spaces elsewhere, keeping closing punctuation off the start of a
// line) and alignment. Font metrics come from the backend that draws the glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

// Metrics of the font at a size, in the same units as the size.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t c, float size) = 0;
    virtual float kerning(char32_t, char32_t, float) { return 0; }
    virtual float ascent(float size) = 0;   // above the baseline, positive
    virtual float descent(float size) = 0;  // below the baseline, positive
};

struct PlacedGlyph {
    char32_t ch;
    float x;         // pen position from the rectangle's left edge
    float baseline;  // from the rectangle's top edge, downwards
    float size;
    Color color;
};

struct LaidOutText {
    std::vector<PlacedGlyph> glyphs;  // visible characters only (no spaces, no line breaks)
    struct Line {
        float left = 0, width = 0, top = 0, baseline = 0, height = 0;
    };
    std::vector<Line> lines;
    float width = 0, height = 0;  // of the whole block
    // Caret places before each character index of the text (and one after the last), as the pen
    // position and the baseline; tags are not characters.
    std::vector<Vec2> caretStops;
    std::vector<int> caretLine;
};

// `box` is the rectangle's size; a zero width (or `wrap` false) never wraps, and alignment then
// places the text around the rectangle's position.
LaidOutText layoutText(const std::vector<TextRun>& runs, float baseSize, Vec2 box, TextAnchor alignment, bool wrap,
                       float lineSpacing, FontMetrics& metrics);

// True for characters between which a line may break without a space (ideographs, kana, ...).
bool isCjkBreakable(char32_t c);

}  // namespace engine::ui
