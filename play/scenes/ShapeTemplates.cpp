// The templates of the shapes and their dependents, and of the sound loader. Their look: thin
// bright palette lines with a soft glow, markers as bright dots with a white core, rest markers
// as rings on their vertices, key labels and judgement marks as centred text.
#include "ShapeTemplates.h"

#include "CreateShape.h"
#include "SELoader.h"
#include "SoundOneShot.h"
#include "engine/Audio.h"
#include "engine/SoundBank.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Draw order on the play field: tap columns at the back, then dividers, lines, rest markers,
// markers.
constexpr int kOrderColumn = -20;
constexpr int kOrderDivider = -10;
constexpr int kOrderLine = 10;
constexpr int kOrderRest = 20;
constexpr int kOrderHero = 30;

void buildShape(GameObject& root) {
    root.setTag(CreateShape::kTag);
    auto* line = root.AddComponent<LineRenderer>();
    line->glow = 1.0f;
    line->sortingOrder = kOrderLine;
    root.AddComponent<AudioSource>();
    root.AddComponent<CreateShape>();
}

void buildHero(GameObject& root) {
    root.setTag("hero");
    auto* halo = root.AddComponent<SpriteRenderer>();
    halo->sprite = Sprites::Dot;
    halo->size = Vec2{0.42f, 0.42f};
    halo->sortingOrder = kOrderHero;
    // The white core: its colour is the marker's "first child" colour.
    GameObject* core = World::get().create("Core", &root.transform());
    auto* dot = core->AddComponent<SpriteRenderer>();
    dot->sprite = Sprites::Circle;
    dot->size = Vec2{0.16f, 0.16f};
    dot->sortingOrder = kOrderHero + 1;
}

void buildRest(GameObject& root) {
    root.setTag(::rest::kTag);
    auto* ring = root.AddComponent<SpriteRenderer>();
    ring->sprite = Sprites::Ring;
    ring->size = Vec2{0.4f, 0.4f};
    ring->sortingOrder = kOrderRest;
    root.AddComponent<::rest>();
}

void buildCentredText(GameObject& root, Vec2 size) {
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->sizeDelta = size;
    auto* text = root.AddComponent<ui::Text>();
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->raycastTarget = false;
    text->bold = true;
}

void buildKeyLabel(GameObject& root) {
    root.setTag("Key");
    // Font sizes 3 to 10 at the label's scale of 0.1: half a world unit for the usual 5.
    buildCentredText(root, Vec2{80, 14});
}

void buildOx(GameObject& root) {
    // Font sizes 0.4 to 0.6 in world units.
    buildCentredText(root, Vec2{4, 1});
}

void buildGridEffect(GameObject& root) {
    root.setTag(GridEffect::kTag);
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->sprite = Sprites::Square;
    sprite->color = Color{1, 1, 1, 0};
    sprite->sortingOrder = kOrderColumn;
    root.AddComponent<GridEffect>();
}

void buildGridLine(GameObject& root) {
    root.setTag("GridLine");
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->sprite = Sprites::Square;
    sprite->size = Vec2{0.025f, 12};
    sprite->color = Color{1, 1, 1, 0.12f};
    sprite->sortingOrder = kOrderDivider;
}

void buildOneShot(GameObject& root) {
    root.setTag(SoundOneShot::kTag);
    root.AddComponent<AudioSource>();
    root.AddComponent<SoundOneShot>();
}

void buildSELoader(GameObject& root) {
    root.setTag(SELoader::kTag);
    root.AddComponent<AudioSource>();
    auto* se = root.AddComponent<SELoader>();
    se->beat = beatTable();
    se->drums = drumTable();
    se->SoundOneShot = Resources::Load(ShapeTemplates::kOneShot);
}

}  // namespace

void registerShapeTemplates() {
    World& w = World::get();
    w.registerTemplate(ShapeTemplates::kShape, buildShape);
    w.registerTemplate(ShapeTemplates::kHero, buildHero);
    w.registerTemplate(ShapeTemplates::kRest, buildRest);
    w.registerTemplate(ShapeTemplates::kKeyLabel, buildKeyLabel);
    w.registerTemplate(ShapeTemplates::kOx, buildOx);
    w.registerTemplate(ShapeTemplates::kGridEffect, buildGridEffect);
    w.registerTemplate(ShapeTemplates::kGridLine, buildGridLine);
    w.registerTemplate(ShapeTemplates::kOneShot, buildOneShot);
    w.registerTemplate(ShapeTemplates::kSELoader, buildSELoader);
}
