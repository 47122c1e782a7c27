/*
 * Produces triangles for lines and backgrounds and coverage bytes for named sprites, keeping no
 * state between calls. tessellateLine puts a row of vertices across the line at each point and
 * joins neighbouring rows into quads, with soft edges made by alpha falling to zero.
 * buildBackground chooses a painter by number; the painter lays an opaque ground first, then
 * fainter patterns over it. Everything a painter draws passes through BackgroundBuilder::tri,
 * which clips it and scales it to the unit square. Meshes are appended to, not cleared, while
 * rasterizeSprite returns a fresh buffer with the top row first.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::geometry {

namespace {

Vec2 normalize(Vec2 v) {
    float l = v.length();
    // A vector too short to have a direction gives zero instead of a division by almost nothing.
    return l > 1e-9f ? v / l : Vec2{0, 0};
}
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1), so offsets along it lie to the left of
// the line's direction.
Vec2 perp(Vec2 d) { return {-d.y, d.x}; }
Color scaledAlpha(Color c, float k) { return {c.r, c.g, c.b, c.a * k}; }

}  // namespace

// ---- lines ------------------------------------------------------------------------------------

void tessellateLine(const std::vector<LinePoint>& input, bool loop, const LineStyle& style, Mesh& out) {
    // Points closer than 1e-4 to the last kept one are dropped, since a segment without length has
    // no direction to build a row from.
    std::vector<LinePoint> pts;
    pts.reserve(input.size());
    for (auto& p : input)
        if (pts.empty() || (p.pos - pts.back().pos).length() > 1e-4f) pts.push_back(p);
    // A loop whose last point repeats the first loses that point; the closing segment comes from
    // the wrapped index below.
    if (loop && pts.size() > 2 && (pts.front().pos - pts.back().pos).length() <= 1e-4f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    if (n == 2) loop = false;  // a closed line of two points is its one segment

    const size_t segs = loop ? n : n - 1;
    std::vector<Vec2> dir(segs);
    for (size_t i = 0; i < segs; ++i) dir[i] = normalize(pts[(i + 1) % n].pos - pts[i].pos);

    // Offsets of the cross-section from the centre line, inside out, and their alpha factors.
    const float f = std::max(0.0f, style.feather);
    const float g = std::max(0.0f, style.glow);
    // The halo is used only when the glow reaches clearly past the feather; otherwise its layers
    // would coincide or run backwards.
    const bool halo = g > f + 0.01f;

    // Fills one half of the profile, from the core's edge outwards; addRow mirrors it. With width
    // 2, feather 1 and glow 5 the offsets are 1, 2, 3.4 and 6, and alpha falls from 1 through
    // glowAlpha and 0.3 of it to 0.
    auto crossSection = [&](const LinePoint& p, std::vector<float>& offs, std::vector<float>& alphas) {
        float h = p.width * 0.5f;
        float thin = 1;
        if (style.minWidth > 0 && p.width < style.minWidth) {  // a hairline keeps a pixel and fades
            // A line of width 0.5 with minWidth 1 is drawn 1 wide at half alpha. A negative width
            // counts as zero and becomes invisible.
            thin = std::max(0.0f, p.width) / style.minWidth;
            h = style.minWidth * 0.5f;
        }
        offs.clear();
        alphas.clear();
        offs.push_back(h);
        alphas.push_back(thin);
        if (halo) {
            float ga = style.glowAlpha * thin;
            offs.push_back(h + f);
            alphas.push_back(ga);
            offs.push_back(h + f + (g - f) * 0.35f);
            alphas.push_back(ga * 0.3f);
            offs.push_back(h + g);
            alphas.push_back(0);
        } else {
            offs.push_back(h + f);
            alphas.push_back(0);
        }
    };

    std::vector<float> offs, alphas, reachScratch;
    // Called here just to learn the number of layers. That depends on halo alone, so it is the
    // same for every point and the rows can be joined vertex by vertex.
    crossSection(pts[0], offs, alphas);
    const size_t layers = offs.size();
    const size_t rowSize = layers * 2;

    // Adds one row from the far right edge to the far left and returns the index of its first
    // vertex. joinRows relies on this order.
    auto addRow = [&](Vec2 centre, Vec2 miter, float miterLen, const LinePoint& p, float alphaScale) {
        crossSection(p, offs, alphas);
        // The halo rounds sharp corners off instead of following the miter to a spike; it never
        // comes inside the layers below it.
        std::vector<float>& reach = reachScratch;
        reach.assign(layers, 0);
        for (size_t k = 0; k < layers; ++k) {
            reach[k] = offs[k] * miterLen;
            // Only halo layers have k of 2 or more. With offsets 1, 2, 3.4, 6 and a miter length
            // of 3, the inner layers reach 3 and 6, and the outer ones stop at 7.4 and 10 instead
            // of 10.2 and 18.
            if (k >= 2) reach[k] = std::max(reach[1] + (offs[k] - offs[1]), offs[k] * std::min(miterLen, 1.4f));
        }
        int first = static_cast<int>(out.vertices.size());
        // Tests before decrementing, because an unsigned k cannot go below zero to end the loop.
        for (size_t k = layers; k-- > 0;) out.add(centre - miter * reach[k], scaledAlpha(p.color, alphas[k] * alphaScale));
        for (size_t k = 0; k < layers; ++k) out.add(centre + miter * reach[k], scaledAlpha(p.color, alphas[k] * alphaScale));
        return first;
    };
    // A row of 4 vertices makes 3 quads: feather, core, feather. Both rows must have rowSize
    // vertices.
    auto joinRows = [&](int a, int b) {
        for (size_t k = 0; k + 1 < rowSize; ++k) {
            int i = static_cast<int>(k);
            out.quad(a + i, a + i + 1, b + i + 1, b + i);
        }
    };

    std::vector<int> rows(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 m;
        float len = 1;
        if (!loop && i == 0) {
            m = perp(dir[0]);
        } else if (!loop && i == n - 1) {
            m = perp(dir[n - 2]);
        } else {
            // For the first point of a loop the index wraps to the closing segment, so the seam
            // gets a proper corner too.
            Vec2 n1 = perp(dir[(i + segs - 1) % segs]);
            Vec2 n2 = perp(dir[i % segs]);
            Vec2 sum = n1 + n2;
            if (sum.length() < 1e-3f) {
                // The two normals cancel out here and their sum has no usable direction, so the
                // incoming normal is taken at its plain length.
                m = n1;  // the line turns straight back
            } else {
                m = normalize(sum);
                float d = dot(m, n1);
                // The row must be longer than the half width for both segments to keep their
                // width. At a right angle d is about 0.707 and the length 1.414; sharper turns
                // grow until miterLimit stops them.
                len = d > 1e-3f ? std::min(1.0f / d, style.miterLimit) : style.miterLimit;
            }
        }
        rows[i] = addRow(pts[i].pos, m, len, pts[i], 1);
    }
    for (size_t i = 0; i + 1 < n; ++i) joinRows(rows[i], rows[i + 1]);
    if (loop) {
        joinRows(rows[n - 1], rows[0]);
    } else {
        // Fade the open ends out instead of cutting them square.
        float cap = std::max(f, halo ? g * 0.6f : f);
        // With feather 1 and glow 5 the cap is 3 long. Caps of 0.01 or less are left out.
        if (cap > 0.01f) {
            // The extra row keeps the end's colour but has zero alpha, so the joining quads fade
            // along the line. It is joined in line order, before the first row here and after the
            // last row below.
            int a = addRow(pts[0].pos - dir[0] * cap, perp(dir[0]), 1, pts[0], 0);
            joinRows(a, rows[0]);
            int b = addRow(pts[n - 1].pos + dir[segs - 1] * cap, perp(dir[segs - 1]), 1, pts[n - 1], 0);
            joinRows(rows[n - 1], b);
        }
    }
}

// ---- backgrounds ------------------------------------------------------------------------------

namespace {

// The Rec. 709 luma weights, applied to the components as they stand; green counts for most.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A colour a little away from `c` towards the far end of the scale: lighter on dark
// backgrounds, darker on light ones.
Color accent(Color c, float amount) {
    // A grey of 0.125 with amount 0.16 becomes 0.265. On light colours the step towards black is
    // cut to 0.6 of the amount.
    if (luminance(c) < 0.5f) return Color::lerp(c, Color::white(), amount).withAlpha(1);
    return Color::lerp(c, Color::black(), amount * 0.6f).withAlpha(1);
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The smoothstep curve, flat at both ends: 0.25 gives about 0.156, and 0.5 stays 0.5.
    return t * t * (3 - 2 * t);
}

// Builds in "aspect space" (x runs 0..aspect, y 0..1, so circles are round) and keeps only what
// falls inside the unit square, clipping triangles at its edges.
class BackgroundBuilder {
public:
    // The lower bound keeps tri() from dividing by zero when it scales x back.
    BackgroundBuilder(float aspect, Mesh& out) : aspect_(std::max(aspect, 0.01f)), out_(out) {}

    float aspect() const { return aspect_; }
    // Patterns are drawn stronger on the very dark grounds, where a faint line vanishes.
    float ink = 1;
    Color inked(Color c, float alpha) const { return c.withAlpha(std::min(1.0f, alpha * ink)); }

    // Horizontal bands from bottom (y = 0) to top (y = 1) through the given stops.
    void verticalStops(const std::vector<std::pair<float, Color>>& stops) {
        // Stops must be in rising order of y. Fewer than two draw nothing.
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            auto [y0, c0] = stops[i];
            auto [y1, c1] = stops[i + 1];
            tri({0, y0}, c0, {aspect_, y0}, c0, {aspect_, y1}, c1);
            tri({0, y0}, c0, {aspect_, y1}, c1, {0, y1}, c1);
        }
    }

    // Rings around `centre`; a negative radius means "out to the quad's edge".
    void radial(Vec2 centre, const std::vector<std::pair<float, Color>>& rings, int segments = 48) {
        // Cuts the radius at the quad's edge in that direction. Rings beyond the edge therefore
        // collapse onto it and their triangles have no area.
        auto point = [&](float r, float theta) {
            Vec2 d{std::cos(theta), std::sin(theta)};
            float reach = edgeDistance(centre, d);
            float rr = r < 0 ? reach : std::min(r, reach);
            return centre + d * rr;
        };
        // Even steps around, plus the directions of the quad's corners, so the outer ring
        // reaches into them instead of cutting them off.
        std::vector<float> angles;
        for (int s = 0; s < segments; ++s) angles.push_back(2 * kPi * static_cast<float>(s) / static_cast<float>(segments));
        for (Vec2 corner : {Vec2{0, 0}, Vec2{aspect_, 0}, Vec2{aspect_, 1}, Vec2{0, 1}}) {
            Vec2 d = corner - centre;
            // A centre lying on a corner has no direction towards it.
            if (d.length() < 1e-6f) continue;
            float a = std::atan2(d.y, d.x);
            // atan2 gives -pi to pi, while the even steps run from 0 to 2 pi; both must share one
            // range before sorting.
            if (a < 0) a += 2 * kPi;
            angles.push_back(a);
        }
        std::sort(angles.begin(), angles.end());
        for (size_t s = 0; s < angles.size(); ++s) {
            // The last wedge closes the circle by using the first angle a full turn later.
            float a0 = angles[s], a1 = s + 1 < angles.size() ? angles[s + 1] : angles[0] + 2 * kPi;
            // A corner direction can fall on an even step, for instance 45 degrees from the middle
            // of a square; the empty wedge is skipped.
            if (a1 - a0 < 1e-6f) continue;
            for (size_t k = 0; k + 1 < rings.size(); ++k) {
                auto [r0, c0] = rings[k];
                auto [r1, c1] = rings[k + 1];
                Vec2 p00 = point(r0, a0), p01 = point(r0, a1), p10 = point(r1, a0), p11 = point(r1, a1);
                // At radius zero the inner edge is a single point, so one triangle fills the
                // wedge. If the first radius is above zero, the middle is left unpainted.
                if (r0 == 0) {
                    tri(centre, c0, p10, c1, p11, c1);
                } else {
                    tri(p00, c0, p10, c1, p11, c1);
                    tri(p00, c0, p11, c1, p01, c0);
                }
            }
        }
    }

    // The line is built in a scratch mesh and its triangles are fed one by one to tri(), so lines
    // are clipped and scaled like everything else.
    void line(const std::vector<LinePoint>& pts, bool loop, float feather) {
        Mesh m;
        LineStyle st;
        st.feather = feather;
        st.glow = 0;
        st.minWidth = 0;  // background units, not pixels
        tessellateLine(pts, loop, st, m);
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            auto& a = m.vertices[static_cast<size_t>(m.indices[i])];
            auto& b = m.vertices[static_cast<size_t>(m.indices[i + 1])];
            auto& c = m.vertices[static_cast<size_t>(m.indices[i + 2])];
            tri(a.pos, a.color, b.pos, b.color, c.pos, c.color);
        }
    }

    // Cuts the triangle at the left, right, bottom and top edges in turn. Each cut can add one
    // corner, so up to 7 may remain; a triangle wholly outside leaves none.
    void tri(Vec2 a, Color ca, Vec2 b, Color cb, Vec2 c, Color cc) {
        std::vector<Vertex> poly{{a, ca, {}}, {b, cb, {}}, {c, cc, {}}};
        clip(poly, [&](const Vertex& v) { return v.pos.x; }, 0, false);
        clip(poly, [&](const Vertex& v) { return v.pos.x; }, aspect_, true);
        clip(poly, [&](const Vertex& v) { return v.pos.y; }, 0, false);
        clip(poly, [&](const Vertex& v) { return v.pos.y; }, 1, true);
        if (poly.size() < 3) return;
        int first = static_cast<int>(out_.vertices.size());
        for (auto& v : poly) {
            // Dividing by the aspect brings x back to 0..1, so position and texture coordinate are
            // the same.
            Vec2 uv{v.pos.x / aspect_, v.pos.y};
            out_.add(uv, v.color, uv);
        }
        // A fan from the first corner is enough because a clipped triangle stays convex: 5 corners
        // give 3 triangles.
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            out_.tri(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
    }

private:
    // Expects a unit direction and a centre inside the quad or on its edge. With aspect 2, centre
    // (1, 0.5) and direction (0, 1) the result is 0.5. Components near zero are skipped, as such a
    // ray runs along that pair of edges without meeting them.
    float edgeDistance(Vec2 c, Vec2 d) const {
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (aspect_ - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        return std::max(0.0f, t);
    }

    template <class Coord>
    static void clip(std::vector<Vertex>& poly, Coord coord, float bound, bool keepBelow) {
        if (poly.empty()) return;
        std::vector<Vertex> outPoly;
        auto inside = [&](const Vertex& v) { return keepBelow ? coord(v) <= bound : coord(v) >= bound; };
        // Walks the edges, the last one back to the first corner. Inside corners are kept, and an
        // edge that changes sides adds its crossing point.
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vertex& a = poly[i];
            const Vertex& b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) outPoly.push_back(a);
            if (ia != ib) {
                // One end is inside and the other outside, so the divisor is not zero. From 0.5 to
                // 1.5 with the bound at 1, t is 0.5 and the colour is mixed half and half.
                float t = (bound - coord(a)) / (coord(b) - coord(a));
                outPoly.push_back({a.pos + (b.pos - a.pos) * t, Color::lerp(a.color, b.color, t), {}});
            }
        }
        poly.swap(outPoly);
    }

    float aspect_;
    Mesh& out_;
};

void softVerticalFade(BackgroundBuilder& b, Color lit, Color deep) {
    std::vector<std::pair<float, Color>> stops;
    // Colours run straight between stops, so nine of them are used to follow the smooth curve.
    for (int i = 0; i <= 8; ++i) {
        float y = i / 8.0f;
        stops.push_back({y, Color::lerp(deep, lit, smooth(y))});
    }
    b.verticalStops(stops);
    // Soft out-of-focus discs drifting in the dark, at fixed places.
    Color ink = accent(lit, 0.18f);
    // Each row holds x as a share of the width, y, radius and alpha.
    const float spots[][4] = {{0.12f, 0.78f, 0.060f, 0.05f}, {0.31f, 0.22f, 0.085f, 0.035f}, {0.46f, 0.86f, 0.030f, 0.07f},
                              {0.58f, 0.40f, 0.050f, 0.04f}, {0.71f, 0.70f, 0.095f, 0.03f}, {0.86f, 0.18f, 0.045f, 0.06f},
                              {0.93f, 0.56f, 0.025f, 0.08f}, {0.22f, 0.50f, 0.020f, 0.07f}, {0.04f, 0.30f, 0.070f, 0.03f},
                              {0.66f, 0.08f, 0.035f, 0.05f}};
    for (auto& sp : spots) {
        // Only the position is scaled by the aspect. The radius is not, so the discs spread over a
        // wide quad and remain round.
        Vec2 at{sp[0] * b.aspect(), sp[1]};
        b.radial(at, {{0, b.inked(ink, sp[3])}, {sp[2] * 0.75f, b.inked(ink, sp[3])}, {sp[2], b.inked(ink, 0)}}, 28);
    }
    Color edge = Color::lerp(deep, Color::black(), 0.35f);
    Vec2 c{b.aspect() * 0.5f, 0.55f};
    // Darkens the rim and leaves the middle untouched, as the first ring starts at 0.38. Straight
    // up the edge is only 0.45 away, so the 0.75 ring is cut there and the edge gets alpha 0.22;
    // the full 0.5 is reached where the edge lies farther off.
    b.radial(c, {{0.38f, edge.withAlpha(0)}, {0.75f, edge.withAlpha(0.22f)}, {-1, edge.withAlpha(0.5f)}});
}

void radialGlow(BackgroundBuilder& b, Color lit, Color deep) {
    Vec2 c{b.aspect() * 0.5f, 0.5f};
    b.radial(c, {{0, accent(lit, 0.04f)},
                 {0.18f, lit},
                 {0.45f, Color::lerp(lit, deep, 0.55f)},
                 {0.8f, Color::lerp(lit, deep, 0.9f)},
                 {-1, deep}});
    // Ripples spreading from the middle, fainter as they go.
    Color ink = accent(lit, 0.16f);
    // Pairs of radius and alpha. The larger rings leave the quad at top and bottom and are clipped
    // there.
    const float rings[][2] = {{0.16f, 0.10f}, {0.31f, 0.075f}, {0.50f, 0.05f}, {0.74f, 0.03f}, {1.02f, 0.02f}};
    for (auto& rg : rings) {
        std::vector<LinePoint> pts;
        for (int i = 0; i < 96; ++i) {
            float th = 2 * kPi * static_cast<float>(i) / 96;
            // Lines thicken outwards, from about 0.0028 at radius 0.16 to 0.0063 at 1.02.
            pts.push_back({c + Vec2{std::cos(th), std::sin(th)} * rg[0], 0.0022f + rg[0] * 0.004f, b.inked(ink, rg[1])});
        }
        b.line(pts, true, 0.0016f);
    }
}

void concentricPolygons(BackgroundBuilder& b, Color lit, Color deep) {
    Vec2 c{b.aspect() * 0.5f, 0.5f};
    b.radial(c, {{0, Color::lerp(lit, deep, 0.1f)}, {0.5f, Color::lerp(lit, deep, 0.65f)}, {-1, deep}});
    Color ink = accent(lit, 0.16f);
    for (int k = 1; k <= 10; ++k) {
        // Radii grow a little faster than evenly, from 0.07 to about 1.06 for the tenth polygon,
        // while alpha falls from 0.16 to about 0.03.
        float r = 0.07f * std::pow(static_cast<float>(k), 1.18f);
        float a = 0.16f * (1.0f - (k - 1) / 11.0f);
        // Each octagon is turned 7.5 degrees more than the one inside it. After six steps that
        // makes 45 degrees, which looks like no turn at all.
        float turn = k * kPi / 24;
        std::vector<LinePoint> pts;
        for (int i = 0; i < 8; ++i) {
            float th = turn + 2 * kPi * i / 8 + kPi / 8;
            pts.push_back({c + Vec2{std::cos(th), std::sin(th)} * r, 0.0024f, b.inked(ink, a)});
        }
        b.line(pts, true, 0.0014f);
    }
}

void diagonalBands(BackgroundBuilder& b, Color lit, Color deep) {
    b.verticalStops({{0, deep}, {0.55f, Color::lerp(deep, lit, 0.6f)}, {1, lit}});
    Color ink = accent(lit, 0.14f);
    // The angle is that of the direction across the bands; the bands themselves run at right
    // angles to it.
    float phi = -28 * kDeg2Rad;
    Vec2 across{std::cos(phi), std::sin(phi)};
    Vec2 along{-across.y, across.x};
    Vec2 c{b.aspect() * 0.5f, 0.5f};
    // The three tables are read in parallel: distance of the band from the centre, half width and
    // peak alpha.
    const float shifts[] = {-0.95f, -0.62f, -0.3f, 0.02f, 0.36f, 0.7f, 1.02f};
    const float widths[] = {0.10f, 0.05f, 0.16f, 0.07f, 0.12f, 0.04f, 0.09f};
    const float alphas[] = {0.07f, 0.10f, 0.06f, 0.09f, 0.07f, 0.11f, 0.06f};
    // Half the length of a band, more than enough to put its ends outside the quad at every shift;
    // tri() cuts off the rest.
    float L = b.aspect() + 2;
    for (int k = 0; k < 7; ++k) {
        Vec2 mid = c + across * shifts[k];
        Vec2 e1 = mid - across * widths[k], e2 = mid + across * widths[k];
        Color cm = b.inked(ink, alphas[k]), ce = b.inked(ink, 0);
        Vec2 s = along * L;
        // Two quads share the middle line, where alpha peaks, and fade to zero at both outer
        // edges.
        b.tri(e1 - s, ce, mid - s, cm, mid + s, cm);
        b.tri(e1 - s, ce, mid + s, cm, e1 + s, ce);
        b.tri(mid - s, cm, e2 - s, ce, e2 + s, ce);
        b.tri(mid - s, cm, e2 + s, ce, mid + s, cm);
    }
}

void floorGrid(BackgroundBuilder& b, Color lit, Color deep) {
    const float horizon = 0.42f;
    b.verticalStops({{0, Color::lerp(lit, deep, 0.45f)}, {horizon, lit}, {horizon + 0.2f, Color::lerp(lit, deep, 0.6f)}, {1, deep}});
    Color ink = accent(lit, 0.2f);
    // A soft band of light along the horizon.
    float w = b.aspect();
    Color glow = accent(lit, 0.12f);
    // Two quads meet at the horizon with alpha 0.35 and fade to zero 0.07 below and 0.05 above it.
    b.tri({0, horizon - 0.07f}, glow.withAlpha(0), {w, horizon - 0.07f}, glow.withAlpha(0), {w, horizon}, glow.withAlpha(0.35f));
    b.tri({0, horizon - 0.07f}, glow.withAlpha(0), {w, horizon}, glow.withAlpha(0.35f), {0, horizon}, glow.withAlpha(0.35f));
    b.tri({0, horizon}, glow.withAlpha(0.35f), {w, horizon}, glow.withAlpha(0.35f), {w, horizon + 0.05f}, glow.withAlpha(0));
    b.tri({0, horizon}, glow.withAlpha(0.35f), {w, horizon + 0.05f}, glow.withAlpha(0), {0, horizon + 0.05f}, glow.withAlpha(0));
    Vec2 vp{w * 0.5f, horizon};
    for (int k = -14; k <= 14; ++k) {
        // The feet lie just under the bottom edge, so the faded line ends are clipped away.
        Vec2 foot{w * 0.5f + k * 0.22f, -0.02f};
        // Alpha starts at zero at the vanishing point, where the 29 lines would otherwise pile up
        // into a bright knot.
        b.line({{vp, 0.0015f, b.inked(ink, 0)}, {(vp + foot) * 0.5f, 0.0022f, b.inked(ink, 0.07f)},
                {foot, 0.003f, b.inked(ink, 0.14f)}},
               false, 0.0014f);
    }
    for (int j = 0; j <= 12; ++j) {
        // Perspective spacing: j = 0 lies on the bottom edge, j = 2 halfway to the horizon at 0.21
        // and j = 12 at 0.36. The lines crowd together but do not reach the horizon, and they dim
        // along the way.
        float f = 1.0f / (1.0f + j * 0.5f);
        float y = horizon * (1 - f);
        float a = 0.14f * std::sqrt(f);
        b.line({{{-0.01f, y}, 0.0024f, b.inked(ink, a)}, {{w + 0.01f, y}, 0.0024f, b.inked(ink, a)}}, false, 0.0014f);
    }
}

void lightRays(BackgroundBuilder& b, Color lit, Color deep) {
    Vec2 top{b.aspect() * 0.5f, 1.0f};
    b.radial(top, {{0, accent(lit, 0.05f)}, {0.45f, Color::lerp(lit, deep, 0.3f)}, {1.0f, Color::lerp(lit, deep, 0.8f)}, {-1, deep}},
             64);
    Color ink = accent(lit, 0.22f);
    // The rays start above the top edge, so the point where they meet is clipped away.
    Vec2 o{b.aspect() * 0.5f, 1.08f};
    const int rays = 15;
    for (int i = 0; i < rays; ++i) {
        // Spreads the rays evenly between 200 and 340 degrees, each in the middle of its share;
        // ray 7 points straight down at 270.
        float th = (200 + 140.0f * (i + 0.5f) / rays) * kDeg2Rad;
        // Widths repeat every three rays and strengths every two, so the pattern repeats only
        // after six.
        float half = ((i % 3 == 0) ? 3.2f : (i % 3 == 1) ? 1.8f : 2.5f) * kDeg2Rad;
        float a = (i % 2 == 0) ? 0.11f : 0.07f;
        auto at = [&](float ang, float r) { return o + Vec2{std::cos(ang), std::sin(ang)} * r; };
        float r1 = 0.7f, r2 = 1.9f;
        Vec2 l1 = at(th - half, r1), c1 = at(th, r1), q1 = at(th + half, r1);
        Vec2 l2 = at(th - half, r2), c2 = at(th, r2), q2 = at(th + half, r2);
        // Alpha falls along the middle of a ray from full at the source to 45 percent at r1 and
        // zero at r2. Both sides are at zero from r1 on.
        Color co = b.inked(ink, a), cm = b.inked(ink, a * 0.45f), z = b.inked(ink, 0);
        b.tri(o, co, l1, z, c1, cm);
        b.tri(o, co, c1, cm, q1, z);
        b.tri(l1, z, l2, z, c2, z);
        b.tri(l1, z, c2, z, c1, cm);
        b.tri(c1, cm, c2, z, q2, z);
        b.tri(c1, cm, q2, z, q1, z);
    }
}

}  // namespace

void buildBackground(int style, Color lit, Color deep, float aspect, Mesh& out) {
    // The ground must be opaque whatever alpha the caller's colours carry.
    lit.a = 1;
    deep.a = 1;
    BackgroundBuilder b(aspect, out);
    float lum = std::max(luminance(lit), luminance(deep));
    // Has to be set before a painter runs, since inked() reads it. For the brighter colour's
    // luminance, 0 gives 2.4, 0.06 gives 1.7, values from 0.12 up to 0.5 give 1, and light grounds
    // get 1.5.
    b.ink = lum < 0.5f ? 1.0f + 1.4f * std::clamp(1.0f - lum / 0.12f, 0.0f, 1.0f) : 1.5f;
    switch (style) {
        case 1: radialGlow(b, lit, deep); break;
        case 2: concentricPolygons(b, lit, deep); break;
        case 3: diagonalBands(b, lit, deep); break;
        case 4: floorGrid(b, lit, deep); break;
        case 5: lightRays(b, lit, deep); break;
        // Style 0 and any unknown number end here.
        default: softVerticalFade(b, lit, deep); break;
    }
}

// ---- sprites ----------------------------------------------------------------------------------

std::vector<uint8_t> rasterizeSprite(const std::string& name, int w, int h) {
    // A size of zero or less becomes one pixel, so the result is not empty and the divisions below
    // hold.
    w = std::max(w, 1);
    h = std::max(h, 1);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Coverage of a point (x, y in -0.5..0.5, y up), 0..1.
    std::function<float(float, float)> shape;
    if (name == "circle") {
        shape = [](float x, float y) { return x * x + y * y <= 0.25f ? 1.0f : 0.0f; };
    } else if (name == "ring") {
        shape = [](float x, float y) {
            float r2 = x * x + y * y;
            // The hole has radius 0.38 and the outer edge 0.5; squares are compared to avoid a
            // root.
            return (r2 <= 0.25f && r2 >= 0.38f * 0.38f) ? 1.0f : 0.0f;
        };
    } else if (name == "dot") {
        shape = [](float x, float y) {
            float r = std::sqrt(x * x + y * y);
            // A solid core up to 0.3 and then a drop to a faint halo: just outside alpha is 0.45,
            // at 0.4 it is about 0.11, at 0.5 zero.
            if (r <= 0.3f) return 1.0f;
            if (r >= 0.5f) return 0.0f;
            float t = 1 - (r - 0.3f) / 0.2f;
            return 0.45f * t * t;
        };
    } else if (name == "glow") {
        shape = [](float x, float y) {
            float r = std::sqrt(x * x + y * y) / 0.5f;
            if (r >= 1) return 0.0f;
            float t = 1 - r;
            return t * t;
        };
    } else if (name == "triangle") {
        shape = [](float x, float y) {
            // apex (0, 0.5), base from (-0.5, -0.5) to (0.5, -0.5)
            if (y < -0.5f || y > 0.5f) return 0.0f;
            // The sides narrow evenly: half width 0.5 at the base, 0.25 at mid-height and 0 at the
            // apex.
            float halfWidth = (0.5f - y) * 0.5f;
            return std::fabs(x) <= halfWidth ? 1.0f : 0.0f;
        };
    } else if (name == "rounded") {
        shape = [](float x, float y) {
            // Measures the distance to an inner square reaching 0.32 from the centre. The middle
            // of a side, (0.5, 0), is exactly 0.18 away and still filled, while the corner (0.5,
            // 0.5) is about 0.25 away and left out.
            const float r = 0.18f, e = 0.5f - r;
            float dx = std::max(std::fabs(x) - e, 0.0f), dy = std::max(std::fabs(y) - e, 0.0f);
            return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
        };
    } else {
        // A name that matches no shape fills the whole rectangle.
        shape = [](float, float) { return 1.0f; };
    }
    const bool smoothShape = (name == "dot" || name == "glow");
    // Supersampling for hard edges (less of it on large sprites, whose edges are long anyway).
    const int ss = smoothShape ? 1 : (std::max(w, h) > 96 ? 3 : 4);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            float sum = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    // x and y are divided by their own size, so a shape stretches with the sprite:
                    // a circle in 20 by 10 pixels is an ellipse.
                    float x = (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(ss)) / fw - 0.5f;
                    // Rows count downwards while y points up, so row 0 is the top of the shape.
                    float y = 0.5f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(ss)) / fh;
                    sum += shape(x, y);
                }
            // The share of samples hit becomes the coverage: 8 of 16 gives 0.5, stored as 128.
            float v = sum / static_cast<float>(ss * ss);
            out[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)] =
                static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        }
    return out;
}

}  // namespace engine::geometry
