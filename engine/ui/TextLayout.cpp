/*
 * Turns styled runs into positioned glyphs, line boxes and caret stops. The runs are flattened
 * into one character array, the array is cut into line ranges, each range is measured and placed
 * from x = 0, and the alignment offsets are added last. Each array entry keeps its index in the
 * text, which is how caret data finds its way back to text positions. Breaking and placing measure
 * with the same helper, so both see the same advances.
 */
#include "TextLayout.h"

#include <algorithm>

namespace engine::ui {

// Closing and opening marks such as U+3002 pass this test too; layoutText keeps them off line
// edges with separate checks.
bool isCjkBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, kana, CJK symbols, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);   // supplementary ideographs
}

namespace {

// Characters that must not begin a line (closing marks, small kana, prolonged sound mark).
bool noLineStart(char32_t c) {
    static const std::u32string s = U"、。，．・：；？！ー）」』】〕〉》”’)]}!?,.:;ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ〜";
    return s.find(c) != std::u32string::npos;
}
// Characters that must not end a line (opening marks).
bool noLineEnd(char32_t c) {
    static const std::u32string s = U"（「『【〔〈《“‘([{";
    return s.find(c) != std::u32string::npos;
}
// U+3000, the full-width space, counts as a space here, yet it is kept when a wrap drops the
// spaces at a break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct Ch {
    char32_t c;
    float size;
    Color color;
    int index;  // character index in the text
};

}  // namespace

LaidOutText layoutText(const std::vector<TextRun>& runs, float baseSize, Vec2 box, TextAnchor alignment, bool wrap,
                       float lineSpacing, FontMetrics& m) {
    std::vector<Ch> chars;
    int index = 0;
    for (auto& r : runs)
        for (char32_t c : r.text) {
            // A carriage return uses up an index but gets no entry, so array positions and text
            // indices can differ: "a\r\nb" leaves three entries with indices 0, 2 and 3.
            if (c == U'\r') {
                ++index;
                continue;
            }
            chars.push_back({c, r.size, r.color, index++});
        }
    const int charCount = index;
    const bool wraps = wrap && box.x > 0;

    // Split into lines: each line is a range of `chars` (without the break itself).
    struct LineRange {
        size_t begin, end;  // [begin, end)
    };
    std::vector<LineRange> ranges;
    // Takes a position in `chars`, not a text index. A tab is as wide as one space, and a
    // character after a line feed gets no kerning.
    auto advanceOf = [&](size_t i) {
        const Ch& ch = chars[i];
        float a = m.advance(ch.c == U'\t' ? U' ' : ch.c, ch.size);
        if (i > 0 && chars[i - 1].c != U'\n') a += m.kerning(chars[i - 1].c, ch.c, ch.size);
        return a;
    };
    {
        size_t lineStart = 0;
        float width = 0;
        size_t lastBreak = SIZE_MAX;  // a line may end before chars[lastBreak]
        for (size_t i = 0; i < chars.size(); ++i) {
            char32_t c = chars[i].c;
            if (c == U'\n') {
                ranges.push_back({lineStart, i});
                lineStart = i + 1;
                width = 0;
                lastBreak = SIZE_MAX;
                continue;
            }
            // Looks for a break before c. In "ab cd" the space before c sets lastBreak to 3. The i
            // > lineStart test keeps a break from producing an empty line.
            if (i > lineStart) {
                char32_t prev = chars[i - 1].c;
                bool opportunity = isSpace(prev) || ((isCjkBreakable(prev) || isCjkBreakable(c)) && !isSpace(c));
                if (opportunity && !noLineStart(c) && !noLineEnd(prev)) lastBreak = i;
            }
            float a = advanceOf(i);
            // Spaces never start a wrap, so they may hang past the edge. A line takes at least one
            // character even if that is wider than the box; otherwise the loop could not move on.
            if (wraps && !isSpace(c) && width + a > box.x && i > lineStart) {
                // With no break place on the line, a long word is split right before the character
                // that overflows. With advances of 3 and a box of 10, "ab cd" overflows at c (9 +
                // 3) and breaks at 3.
                size_t at = (lastBreak != SIZE_MAX && lastBreak > lineStart) ? lastBreak : i;
                ranges.push_back({lineStart, at});
                // Spaces at the break vanish.
                while (at < chars.size() && isSpace(chars[at].c) && chars[at].c != 0x3000) ++at;
                lineStart = at;
                lastBreak = SIZE_MAX;
                width = 0;
                // Characters after the break, up to and including c, have moved to the new line,
                // so their width is summed again. As c is not a space, the skip above stops at i
                // at the latest.
                for (size_t k = lineStart; k <= i; ++k) width += advanceOf(k);
                continue;
            }
            width += a;
        }
        // Pushed even when empty: empty text still has one line, and "a\n" has a second, empty one
        // for the caret.
        ranges.push_back({lineStart, chars.size()});
    }

    LaidOutText out;
    out.caretStops.assign(static_cast<size_t>(charCount) + 1, Vec2{0, 0});
    out.caretLine.assign(static_cast<size_t>(charCount) + 1, 0);
    std::vector<bool> caretSet(static_cast<size_t>(charCount) + 1, false);
    // Parallel to out.glyphs: the line of each glyph, needed later for its horizontal shift.
    std::vector<size_t> glyphLine;

    float y = 0;
    float blockWidth = 0;
    for (size_t li = 0; li < ranges.size(); ++li) {
        auto [b, e] = ranges[li];
        float asc = 0, desc = 0;
        for (size_t i = b; i < e; ++i) {
            asc = std::max(asc, m.ascent(chars[i].size));
            desc = std::max(desc, m.descent(chars[i].size));
        }
        // An empty line has no characters to measure. It takes the size of the line feed before
        // it, of its own line feed at the start of the text, or baseSize when there is no text.
        if (b == e) {
            float s = b < chars.size() ? chars[b > 0 ? b - 1 : b].size : (chars.empty() ? baseSize : chars.back().size);
            asc = m.ascent(s);
            desc = m.descent(s);
        }
        float width = 0;
        std::vector<float> pen;
        pen.reserve(e - b);
        for (size_t i = b; i < e; ++i) {
            pen.push_back(width);
            width += advanceOf(i);
        }
        // Trailing spaces do not count for alignment.
        float visibleWidth = width;
        // Steps back to the pen position of the first trailing space: "ab" plus two spaces, at 3
        // each, has width 12 but visible width 6. The full width still places the caret at the
        // line's end.
        for (size_t i = e; i > b && isSpace(chars[i - 1].c); --i) visibleWidth = pen[i - 1 - b];
        LaidOutText::Line line;
        line.width = visibleWidth;
        line.top = y;
        line.baseline = y + asc;
        line.height = (asc + desc) * lineSpacing;
        out.lines.push_back(line);
        for (size_t i = b; i < e; ++i) {
            size_t ci = static_cast<size_t>(chars[i].index);
            out.caretStops[ci] = {pen[i - b], line.baseline};
            out.caretLine[ci] = static_cast<int>(li);
            caretSet[ci] = true;
            // A space has its caret stop by now but draws nothing.
            if (isSpace(chars[i].c)) continue;
            out.glyphs.push_back({chars[i].c, pen[i - b], line.baseline, chars[i].size, chars[i].color});
            glyphLine.push_back(li);
        }
        // The break after the line (a line feed, spaces that vanished at a wrap) and, after the
        // last line, the end of the text sit at the end of this line.
        size_t nextBegin = li + 1 < ranges.size() ? ranges[li + 1].begin : chars.size();
        for (size_t i = e; i < nextBegin; ++i) {
            size_t ci = static_cast<size_t>(chars[i].index);
            out.caretStops[ci] = {width, line.baseline};
            out.caretLine[ci] = static_cast<int>(li);
            caretSet[ci] = true;
        }
        if (li + 1 == ranges.size()) {
            out.caretStops[static_cast<size_t>(charCount)] = {width, line.baseline};
            out.caretLine[static_cast<size_t>(charCount)] = static_cast<int>(li);
            caretSet[static_cast<size_t>(charCount)] = true;
        }
        blockWidth = std::max(blockWidth, visibleWidth);
        y += line.height;
    }
    // The last line's height without the extra spacing below it.
    float blockHeight = y;
    if (!out.lines.empty()) {
        auto& last = out.lines.back();
        // Divides the spacing out again, with a floor against division by zero. Two lines of plain
        // height 10 at spacing 1.5 start at 0 and 15, so the block is 25 high, not 30.
        float plain = last.height / std::max(lineSpacing, 0.0001f);
        blockHeight = last.top + plain;
    }
    out.width = blockWidth;
    out.height = blockHeight;

    // Alignment: horizontal per line, vertical for the block.
    int col = static_cast<int>(alignment) % 3;
    // An alignment value of 5 gives column 2 and row 1: right-aligned and vertically centred.
    int row = static_cast<int>(alignment) / 3;
    float ax = col == 0 ? 0.0f : col == 1 ? 0.5f : 1.0f;
    float ay = row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f;
    // Negative when the block is taller than the box, so centred text then overflows equally above
    // and below.
    float dy = (box.y - blockHeight) * ay;
    std::vector<float> dxLine(out.lines.size());
    for (size_t li = 0; li < out.lines.size(); ++li) {
        dxLine[li] = (box.x - out.lines[li].width) * ax;
        out.lines[li].left = dxLine[li];
        out.lines[li].top += dy;
        out.lines[li].baseline += dy;
    }
    for (size_t k = 0; k < out.glyphs.size(); ++k) {
        out.glyphs[k].x += dxLine[glyphLine[k]];
        out.glyphs[k].baseline += dy;
    }
    // Characters that never reached a line (carriage returns) share the place before them.
    for (size_t k = 1; k < caretSet.size(); ++k)
        if (!caretSet[k]) {
            out.caretStops[k] = out.caretStops[k - 1];
            out.caretLine[k] = out.caretLine[k - 1];
        }
    // Stops were stored relative to their line's start, so each takes the shift of its own line,
    // as the glyphs did.
    for (size_t k = 0; k < out.caretStops.size(); ++k) {
        size_t l = static_cast<size_t>(out.caretLine[k]);
        if (l < dxLine.size()) out.caretStops[k] = {out.caretStops[k].x + dxLine[l], out.caretStops[k].y + dy};
    }
    return out;
}

}  // namespace engine::ui
