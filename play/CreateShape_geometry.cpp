// The shape's set-up, its outline (regular polygon, star outline, offbeat turn), its marker and
// its colours.
#include <cmath>

#include "CreateShape_internal.h"
#include "data/SaveKeys.h"
#include "engine/Audio.h"

using namespace engine;
using namespace shape_detail;

void CreateShape::Start() {
    if (rest_flag.empty())
        for (int i = 0; i < Count; ++i) rest_flag.push_back(false);

    if (!isGame) {
        // Preview shapes are drawn fully opaque in their colour from the start.
        col.a = 1;
        alpha = 255;
        disable_col = col;
    }
    if (training_num != -1) disable_col = col;  // training shapes show their colour at once

    GameController* gc = findGC();
    if (isWhiteModeSong(gc)) {
        alpha = 255;
        col.a = 0;
        disable_col = Color{0.1f, 0.1f, 0.1f, 1};
    }

    isMobile = SaveKeys::load(SaveKeys::isMobile);
    if (auto* src = gameObject()->GetComponent<AudioSource>())
        src->setVolume(SaveKeys::loadInRange(SaveKeys::SESize, SaveKeys::SESizeRange));

    CreateCountedShape();
    if (!isNONbeat) CreateHero();
    if (isGame) {
        CreateKeyTMP();
        CreateRestOb();
    }
    // With a sound offset the first vertex would sound before the marker arrives: skip it.
    is最初の1回は音を鳴らさない = gc && gc->Offset_music != 0;
}

void CreateShape::CreateCountedShape() {
    auto* line = gameObject()->GetComponent<LineRenderer>();
    if (line) line->setPositionCount(Count);
    calc_positions();
    SetLineColor(Color{disable_col.r, disable_col.g, disable_col.b, alpha / 255.0f});
    if (line) {
        line->loop = Count != 2;  // a 2-vertex shape is one open segment
        line->setWidth(Line_Width);
    }
}

void CreateShape::calc_positions() {
    const bool starOutline = Count >= 16 && SaveKeys::load(SaveKeys::is星型表示);
    const float n = static_cast<float>(Count);
    const float a0 = isBackbeat ? (k2Pi / n) * 0.5f : 0.0f;
    auto angle = [&](int i) { return a0 + (static_cast<float>(i) / n - 0.25f) * -k2Pi; };

    for (int i = 0; i < Count; ++i) {
        float r = radius;
        float th = angle(i);
        if (starOutline && Count % 2 == 0) {
            if (i % 2 == 1) r = radius * 0.5f;
        } else if (starOutline) {
            th = angle(star(i));
        }
        positions.push_back(Vec3{r * std::cos(th), r * std::sin(th), 0});
    }

    if (auto* line = gameObject()->GetComponent<LineRenderer>()) {
        // The line shows as many points as its point count, from the start of the list.
        const int shown = line->positionCount();
        for (int i = 0; i < shown && i < static_cast<int>(positions.size()); ++i) line->setPosition(i, positions[i]);
    }
}

int CreateShape::star(int i) const {
    // The outline steps round the circle by k vertices, k about Count^(1 - 1/e); 21 would give 7,
    // which divides 21, so it takes 5.
    int k = static_cast<int>(std::rint(std::pow(static_cast<float>(Count), 0.63212055f)));
    if (Count == 21) k = 5;
    int v = Count + i * k;
    v -= Count;
    while (v > Count) v -= Count;
    return v;
}

void CreateShape::recalc_shape_positions() {
    is変更後の1フレームは音を鳴らさない = true;
    positions.clear();
    calc_positions();
    recalc_rest();
}

void CreateShape::CreateHero() {
    if (!HeroPrefab) return;
    GameObject* hero = World::get().instantiate(*HeroPrefab, transform());
    HeroOb = hero;
    setSpriteColor(hero, Color{disable_col.r, disable_col.g, disable_col.b, alpha / 255.0f});
    setSpriteColor(firstChild(hero), Color{1, 1, 1, alpha / 255.0f});
}

void CreateShape::SetLineColor(Color c, bool is_訓練effect) {
    if (is_訓練effect) {
        GameController* gc = findGC();
        if (gc && !gc->is_訓練中) return;
    }
    auto* line = gameObject()->GetComponent<LineRenderer>();
    if (!line) return;
    const Color rgb{c.r, c.g, c.b, 1};
    line->colorGradient.setKeys({{rgb, 0}, {rgb, 1}}, {{c.a, 0}, {c.a, 1}});
}

void CreateShape::set_color() {
    GameController* gc = findGC();
    if (isWhiteModeSong(gc)) {
        alpha = 0;
        setSpriteColor(HeroOb.get(), Color{1, 1, 1, 0});
    }
    setSpriteColor(firstChild(HeroOb.get()), Color{1, 1, 1, alpha / 255.0f});
    setKeyLabelColor(col);
    SetLineColor(Color{col.r, col.g, col.b, alpha / 255.0f});
    // Rest markers take a reddish tint of the shape's colour (red gets 2.0 added, not 200/255).
    const Color rest{(col.r + 2.0f) / 3, (col.g + 200.0f / 255) / 3, (col.b + 200.0f / 255) / 3, 1};
    for (Transform* child : transform()->children())
        if (child->gameObject()->compareTag(::rest::kTag)) setSpriteColor(child->gameObject(), rest);
}

Color CreateShape::Trasparent_Color(Color c) const { return Color{c.r, c.g, c.b, alpha / 255.0f}; }

namespace {
float keepFactor(float factor) { return factor < 0 ? 1.0f : 1.0f - std::min(factor, 1.0f); }
}  // namespace

Color CreateShape::ToPrimaryColor(Color color, float factor) {
    const float q = keepFactor(factor);
    const float m = std::max({color.r, color.g, color.b});
    return Color{color.r == m ? color.r : color.r * q, color.g == m ? color.g : color.g * q,
                 color.b == m ? color.b : color.b * q, color.a};
}

Color CreateShape::DarkenColor(Color color, float factor) {
    const float q = keepFactor(factor);
    return Color{color.r * q, color.g * q, color.b * q, color.a};
}

Color CreateShape::blacked_col(Color c) const {
    Color p = ToPrimaryColor(c, 0.5f);
    return Color{p.r * 0.8f, p.g * 0.8f, p.b * 0.8f, p.a};
}

bool CreateShape::isRest(int i) const { return i >= 0 && i < rest_flag.size() && rest_flag[i]; }

Vec3 CreateShape::vertex(int i) const {
    if (i == Count) i = 0;
    if (i < 0 || i >= static_cast<int>(positions.size())) return Vec3{};
    return positions[static_cast<size_t>(i)];
}
