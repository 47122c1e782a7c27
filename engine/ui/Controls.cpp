/*
 * Builds ready-wired UI widgets as small trees of game objects. The canvas builders create root
 * objects, while the other public builders hang their widget under the parent passed in. A builder
 * makes the object, gives it a rect and graphics through the private helpers, then adds the
 * controlling component and points it at those children; scroll views add the ScrollRect first,
 * because scrollViewport fills in its pointers. Children are created in the order the header
 * numbers them, so keep the make calls in that order. Colours, border width and font size come
 * largely from the one shared style().
 */
#include "Controls.h"

#include "engine/World.h"

namespace engine::ui::controls {

// Built on the first call and shared by all later ones, so the returned reference stays valid
// while the program runs. The header also calls it for the default colour of text().
const Style& style() {
    static const Style s;
    return s;
}

namespace {

// A null parent gives a root object, which is how both canvas builders use it.
GameObject* make(Transform* parent, const std::string& name) { return World::get().create(name, parent); }

// Adds the RectTransform itself, so call either this or fill() on a new object, not both.
RectTransform* place(GameObject* g, Vec2 size, Vec2 position) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
}

// Ties the rect to all four sides of the parent, `inset` units in, so it follows the parent's size
// instead of having one of its own.
RectTransform* fill(GameObject* g, float inset = 0) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->stretch(inset, inset, inset, inset);
    return rt;
}

Image* framedImage(GameObject* g, Color body, Color border, float borderWidth) {
    auto* img = g->AddComponent<Image>();
    img->color = body;
    img->borderColor = border;
    img->borderWidth = borderWidth;
    return img;
}

// The rect stretches over the parent, with `inset` kept free at the left and right only. The text
// takes no pointer hits, so a press on a caption reaches the control's own graphic behind it. A
// caller that needs uneven margins replaces the offsets afterwards, as toggle() and dropdown() do.
Text* label(Transform* parent, const std::string& name, const std::string& content, float size, TextAnchor align,
            Color color, float inset) {
    GameObject* g = make(parent, name);
    fill(g, 0)->setOffsets({inset, 0}, {-inset, 0});
    auto* t = g->AddComponent<Text>();
    t->text = content;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    t->wrap = false;
    return t;
}

// The colours are factors on the target graphic's own colour, not replacements. The control body
// {0.13, 0.15, 0.2} becomes about {0.163, 0.195, 0.28} when highlighted and {0.091, 0.113, 0.17}
// when pressed.
ColorBlock controlColors() {
    ColorBlock c;
    c.normalColor = {1, 1, 1, 1};
    c.highlightedColor = {1.25f, 1.3f, 1.4f, 1};  // clamped per channel: brightens dark bodies
    c.pressedColor = {0.7f, 0.75f, 0.85f, 1};
    return c;
}

// The masked viewport and the top-anchored content of a scroll view, wired into `scroll`.
// Returns the content, whose height starts at `contentHeight`.
GameObject* scrollViewport(GameObject* owner, ScrollRect* scroll, float contentHeight) {
    const Style& st = style();
    GameObject* viewport = make(&owner->transform(), "Viewport");
    // Two units further in than the frame's border, so scrolled content is cut off before it
    // reaches the border line.
    auto* vrt = fill(viewport, st.border + 2);
    viewport->AddComponent<RectMask>();
    // RectMask is not a graphic, so this transparent image gives the viewport something for the
    // pointer to hit between and beside the content's own graphics.
    auto* vImg = viewport->AddComponent<Image>();
    vImg->color = Color::clear();
    GameObject* content = make(&viewport->transform(), "Content");
    auto* crt = content->AddComponent<RectTransform>();
    // The anchors span the top edge and the pivot is at the top: a width delta of 0 means as wide
    // as the viewport, and a change in height moves the bottom edge while the top stays put.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, contentHeight};
    crt->setAnchoredPosition({0, 0});
    scroll->content = crt;
    scroll->viewport = vrt;
    return content;
}

}  // namespace

Canvas* screenCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = make(nullptr, name);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceOverlay;
    c->sortingOrder = sortingOrder;
    // Lays out at once for the current window, so the new canvas has its size and scale when the
    // caller starts adding children, not only after the next layout pass. This lays out every
    // other canvas too.
    updateLayout(World::get().input().screenSize());
    return c;
}

// `size` and `position` are in world units. No layout pass is run here, unlike in screenCanvas().
Canvas* worldCanvas(const std::string& name, Vec2 size, Vec3 position, int sortingOrder) {
    GameObject* g = make(nullptr, name);
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    g->transform().setPosition(position);
    auto* c = g->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    c->sortingOrder = sortingOrder;
    return c;
}

RectTransform* rect(Transform* parent, const std::string& name, Vec2 size, Vec2 position) {
    return place(make(parent, name), size, position);
}

Image* image(Transform* parent, const std::string& name, Vec2 size, Vec2 position, Color color, const std::string& sprite) {
    GameObject* g = make(parent, name);
    place(g, size, position);
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

Image* panel(Transform* parent, const std::string& name, Vec2 size, Vec2 position) {
    GameObject* g = make(parent, name);
    place(g, size, position);
    return framedImage(g, style().panel, style().panelBorder, style().border);
}

// Unlike label(), this has a fixed rect and leaves wrapping at the Text default. It takes no
// pointer hits, so text placed over a control does not block it.
Text* text(Transform* parent, const std::string& name, const std::string& content, float fontSize, Vec2 size,
           Vec2 position, TextAnchor alignment, Color color) {
    GameObject* g = make(parent, name);
    place(g, size, position);
    auto* t = g->AddComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// Stretches over its parent, so pass the canvas's own transform to cover the whole canvas. Even a
// fully transparent colour takes the pointer.
Image* blocker(Transform* parent, const std::string& name, Color color) {
    GameObject* g = make(parent, name);
    fill(g);
    auto* img = g->AddComponent<Image>();
    img->color = color;
    return img;
}

Button* button(Transform* parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 position) {
    GameObject* g = make(parent, name);
    place(g, size, position);
    auto* body = framedImage(g, style().control, style().controlBorder, style().border);
    label(&g->transform(), "Text", caption, style().fontSize, TextAnchor::MiddleCenter, style().text, 12);
    auto* b = g->AddComponent<Button>();
    b->colors = controlColors();
    b->targetGraphic = body;
    return b;
}

Toggle* toggle(Transform* parent, const std::string& name, const std::string& caption, Vec2 size, Vec2 position, bool on) {
    GameObject* g = make(parent, name);
    place(g, size, position);
    // The box is square and at most 44 units: a row 60 high gets a box of 44, a row 30 high one of
    // 30.
    float box = std::min(size.y, 44.0f);
    GameObject* bg = make(&g->transform(), "Background");
    auto* bgrt = bg->AddComponent<RectTransform>();
    bgrt->anchorMin = bgrt->anchorMax = {0, 0.5f};
    bgrt->pivot = {0, 0.5f};
    bgrt->sizeDelta = {box, box};
    bgrt->setAnchoredPosition({0, 0});
    auto* bgImg = framedImage(bg, style().field, style().controlBorder, style().border);
    GameObject* check = make(&bg->transform(), "Checkmark");
    // The mark is inset by 22% on each side, so a box of 44 leaves a mark of about 24.6.
    fill(check, box * 0.22f);
    auto* checkImg = check->AddComponent<Image>();
    checkImg->color = style().accent;
    checkImg->sprite = "rounded";
    checkImg->raycastTarget = false;
    Text* t = label(&g->transform(), "Label", caption, style().fontSize, TextAnchor::MiddleLeft, style().text, 0);
    // Replaces the offsets set by label() so the caption starts 16 units right of the box, at 60
    // for a box of 44.
    t->gameObject()->GetComponent<RectTransform>()->setOffsets({box + 16, 0}, {0, 0});
    auto* tg = g->AddComponent<Toggle>();
    tg->colors = controlColors();
    tg->targetGraphic = bgImg;
    tg->graphic = checkImg;
    // Set after `graphic`, so the checkmark is already wired when the initial state is applied,
    // and without notifying listeners.
    tg->setIsOnWithoutNotify(on);
    // The whole row takes the click, not only the box.
    auto* hit = g->AddComponent<Image>();
    hit->color = Color::clear();
    return tg;
}

Slider* slider(Transform* parent, const std::string& name, Vec2 size, Vec2 position, float minValue, float maxValue,
               float value, bool wholeNumbers) {
    GameObject* g = make(parent, name);
    place(g, size, position);
    auto* hit = g->AddComponent<Image>();
    hit->color = Color::clear();  // the whole height takes presses
    // The track is 18% of the height but never thinner than 6: a height of 40 gives 7.2, while 20
    // would give 3.6 and so gets 6.
    float track = std::max(6.0f, size.y * 0.18f);
    float handle = std::min(size.y, 40.0f);

    GameObject* bg = make(&g->transform(), "Background");
    auto* bgrt = bg->AddComponent<RectTransform>();
    bgrt->anchorMin = {0, 0.5f};
    bgrt->anchorMax = {1, 0.5f};
    bgrt->sizeDelta = {0, track};
    bgrt->setAnchoredPosition({0, 0});
    auto* bgImg = bg->AddComponent<Image>();
    bgImg->color = {1, 1, 1, 0.16f};
    bgImg->raycastTarget = false;

    // Has the same anchors and height as the background, so the fill lies exactly over the track.
    GameObject* area = make(&g->transform(), "Fill Area");
    auto* art = area->AddComponent<RectTransform>();
    art->anchorMin = {0, 0.5f};
    art->anchorMax = {1, 0.5f};
    art->sizeDelta = {0, track};
    art->setAnchoredPosition({0, 0});
    GameObject* fillOb = make(&area->transform(), "Fill");
    auto* frt = fillOb->AddComponent<RectTransform>();
    frt->stretch();
    auto* fillImg = fillOb->AddComponent<Image>();
    fillImg->color = style().accent;
    fillImg->raycastTarget = false;

    GameObject* slide = make(&g->transform(), "Handle Slide Area");
    auto* srt = slide->AddComponent<RectTransform>();
    srt->stretch();
    GameObject* h = make(&slide->transform(), "Handle");
    auto* hrt = h->AddComponent<RectTransform>();
    // Only the width is fixed here, 22 units for a slider 40 or more high. The height comes from
    // the anchors, which span the slide area from bottom to top.
    hrt->sizeDelta = {handle * 0.55f, 0};
    hrt->anchorMin = {0, 0};
    hrt->anchorMax = {0, 1};
    hrt->setAnchoredPosition({0, 0});
    auto* hImg = framedImage(h, style().control, style().accent, style().border);
    // Track, fill and handle all ignore the pointer, so a press anywhere lands on the transparent
    // image of the slider's root object.
    hImg->raycastTarget = false;

    auto* s = g->AddComponent<Slider>();
    s->colors = controlColors();
    s->targetGraphic = hImg;
    s->fillRect = frt;
    s->handleRect = hrt;
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->wholeNumbers = wholeNumbers;
    // Comes last, when both rects, the range and wholeNumbers are already in place for the value
    // to be applied to.
    s->setValueWithoutNotify(value);
    return s;
}

Dropdown* dropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options, Vec2 size,
                   Vec2 position, float listHeight) {
    const Style& st = style();
    GameObject* g = make(parent, name);
    place(g, size, position);
    auto* body = framedImage(g, st.control, st.controlBorder, st.border);
    Text* caption = label(&g->transform(), "Label", "", st.fontSize, TextAnchor::MiddleLeft, st.text, 18);
    // Keeps a square as wide as the dropdown is high free at the right end, and the arrow is
    // centred in it. With a height of 60 the caption stops 60 units before the edge and the
    // arrow's centre is at 30.
    caption->gameObject()->GetComponent<RectTransform>()->setOffsets({18, 0}, {-size.y, 0});

    GameObject* arrow = make(&g->transform(), "Arrow");
    auto* art = arrow->AddComponent<RectTransform>();
    art->anchorMin = art->anchorMax = {1, 0.5f};
    art->sizeDelta = {size.y * 0.36f, size.y * 0.24f};
    art->setAnchoredPosition({-size.y * 0.5f, 0});
    auto* arrowImg = arrow->AddComponent<Image>();
    arrowImg->sprite = "triangle";
    arrowImg->color = st.accent;
    arrowImg->raycastTarget = false;
    arrow->transform().setLocalEulerAngles({0, 0, 180});  // pointing down

    // The list template: under the dropdown, as wide as it.
    GameObject* tpl = make(&g->transform(), "Template");
    auto* trt = tpl->AddComponent<RectTransform>();
    // Anchored to the dropdown's bottom edge with its pivot at the top, so the list hangs
    // downwards, starting 4 units below.
    trt->anchorMin = {0, 0};
    trt->anchorMax = {1, 0};
    trt->pivot = {0.5f, 1};
    trt->sizeDelta = {0, listHeight};
    trt->setAnchoredPosition({0, -4});
    framedImage(tpl, {0.06f, 0.07f, 0.095f, 0.98f}, st.controlBorder, st.border);
    auto* scroll = tpl->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->scrollSensitivity = size.y;

    // The content starts exactly one row high, enough for the single pattern item below.
    GameObject* content = scrollViewport(tpl, scroll, size.y);

    GameObject* item = make(&content->transform(), "Item");
    auto* irt = item->AddComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 0.5f};
    irt->sizeDelta = {0, size.y};
    // The pivot is in the middle, so half a row down puts the item's top edge on the content's top
    // edge: a row of 60 has its centre at -30 and covers 0 to -60.
    irt->setAnchoredPosition({0, -size.y * 0.5f});
    GameObject* ibg = make(&item->transform(), "Item Background");
    fill(ibg);
    auto* ibgImg = ibg->AddComponent<Image>();
    ibgImg->color = {0.16f, 0.19f, 0.26f, 1};
    GameObject* icheck = make(&item->transform(), "Item Checkmark");
    auto* icrt = icheck->AddComponent<RectTransform>();
    icrt->anchorMin = icrt->anchorMax = {0, 0.5f};
    icrt->sizeDelta = {size.y * 0.24f, size.y * 0.24f};
    icrt->setAnchoredPosition({size.y * 0.4f, 0});
    auto* icheckImg = icheck->AddComponent<Image>();
    icheckImg->sprite = "circle";
    icheckImg->color = st.accent;
    icheckImg->raycastTarget = false;
    Text* itemLabel = label(&item->transform(), "Item Label", "", st.fontSize, TextAnchor::MiddleLeft, st.text, 0);
    // Clears the checkmark: with a row of 60 the mark is centred at 24 and ends at about 31, and
    // the label starts at 48.
    itemLabel->gameObject()->GetComponent<RectTransform>()->setOffsets({size.y * 0.8f, 0}, {-12, 0});
    auto* itg = item->AddComponent<Toggle>();
    // Rows have their own factors in place of controlColors(): an idle row is dimmed to 62% of its
    // background colour and the highlighted one raised to 130%, so the row under the pointer
    // stands out clearly.
    ColorBlock ic;
    ic.normalColor = {0.62f, 0.62f, 0.62f, 1};
    ic.highlightedColor = {1.3f, 1.3f, 1.3f, 1};
    ic.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    itg->colors = ic;
    itg->targetGraphic = ibgImg;
    itg->graphic = icheckImg;
    auto* di = item->AddComponent<DropdownItem>();
    di->text = itemLabel;
    di->image = icheckImg;
    di->toggle = itg;
    // The template itself stays inactive, so it neither shows nor takes hits beneath the closed
    // dropdown.
    tpl->SetActive(false);

    auto* d = g->AddComponent<Dropdown>();
    d->colors = controlColors();
    d->targetGraphic = body;
    d->captionText = caption;
    d->templateRect = trt;
    // Options are added once the caption and template are wired. The caption was created empty, so
    // its text has to come from the Dropdown.
    d->addOptions(options);
    return d;
}

InputField* inputField(Transform* parent, const std::string& name, const std::string& placeholderText, Vec2 size,
                       Vec2 position) {
    const Style& st = style();
    GameObject* g = make(parent, name);
    place(g, size, position);
    auto* body = framedImage(g, st.field, st.controlBorder, st.border);
    // The placeholder and the typed text share the same rect and inset, so one appears exactly
    // where the other does.
    Text* ph = label(&g->transform(), "Placeholder", placeholderText, st.fontSize, TextAnchor::MiddleLeft, st.dimText, 18);
    Text* tx = label(&g->transform(), "Text", "", st.fontSize, TextAnchor::MiddleLeft, st.text, 18);
    // Typed markup is shown as the characters entered instead of being read as formatting.
    tx->richText = false;
    // One line that shrinks to show all it holds, a name of wide letters included.
    tx->wrap = false;
    tx->shrinkToFit = true;
    tx->caretColor = st.accent;
    auto* f = g->AddComponent<InputField>();
    f->colors = controlColors();
    f->targetGraphic = body;
    f->textComponent = tx;
    f->placeholder = ph;
    return f;
}

ScrollRect* scrollView(Transform* parent, const std::string& name, Vec2 size, Vec2 position, float contentHeight) {
    const Style& st = style();
    GameObject* g = make(parent, name);
    place(g, size, position);
    framedImage(g, st.panel, st.panelBorder, st.border);
    auto* s = g->AddComponent<ScrollRect>();
    // The returned content object is not needed here, as callers reach it through the ScrollRect's
    // `content`.
    scrollViewport(g, s, contentHeight);
    return s;
}

}  // namespace engine::ui::controls
