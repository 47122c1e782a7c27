/*
 * Keeps a selected index into a list of options and shows the choices in a floating list while
 * open. Opening copies the hidden template, makes one entry per option, lays a full-screen catcher
 * beneath and fits the list to its place before waking it. A picked entry sets the value and
 * closes the list, and a click on the catcher only closes it. The references to the list and the
 * catcher are the open state: they block a second opening and are cleared together on closing.
 */
#include "Dropdown.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

void Dropdown::refreshShownValue() {
    // The index is clamped only for reading; value_ stays as it is. With no options the caption is
    // blank.
    if (auto* c = captionText.get())
        c->text = options.empty() ? std::string() : options[static_cast<size_t>(std::clamp(value_, 0, static_cast<int>(options.size()) - 1))].text;
}

// Changes the value without calling onValueChanged. An index past the end picks the last option,
// so 7 of 3 options becomes 2; with no options the call is ignored.
void Dropdown::setValueWithoutNotify(int v) {
    if (options.empty()) return;
    value_ = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    if (options.empty()) return;
    int nv = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping, so asking for 9 while the last option is already selected notifies
    // nobody.
    if (nv == value_) return;
    value_ = nv;
    refreshShownValue();
    // Called last, so the handler sees the new value and caption.
    if (onValueChanged) onValueChanged(value_);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEvent& e) {
    if (e.button != 0 || !interactable || !isActiveAndEnabled()) return;
    show();
}

// The catcher hangs under the root canvas, not under the dropdown, so it has to be removed
// explicitly.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    hide();
}

void Dropdown::OnDestroy() { hide(); }

void Dropdown::show() {
    if (list_ || !templateRect || !isActiveAndEnabled() || options.empty()) return;
    Canvas* canvas = canvasOf(*gameObject());
    if (!canvas) return;
    Canvas* root = canvas->rootCanvas();
    World& w = World::get();

    GameObject* tpl = templateRect->gameObject();
    GameObject* list = w.instantiate(*tpl, &gameObject()->transform());
    list->SetActive(false);  // built whole before anything in it wakes
    list->name = "Dropdown List";
    auto* layer = list->AddComponent<Canvas>();
    layer->overrideSorting = true;
    // One above the catcher's 29999: the entries stay in front of it, and the catcher in front of
    // layers with lower orders.
    layer->sortingOrder = 30000;

    // Passes true to include inactive objects, as the list has just been switched off.
    DropdownItem* item = list->GetComponentInChildren<DropdownItem>(true);
    auto* itemRt = item ? item->gameObject()->GetComponent<RectTransform>() : nullptr;
    Transform* contentT = itemRt ? item->gameObject()->transform().parent() : nullptr;
    if (!item || !itemRt || !contentT) {
        // A template without a usable entry is given up before list_ is set, so the dropdown still
        // counts as closed.
        w.destroyImmediate(list);
        return;
    }
    auto* contentRt = contentT->gameObject()->GetComponent<RectTransform>();
    const float itemH = itemRt->rect().h;
    const Vec2 itemPos = itemRt->anchoredPosition();
    const int n = static_cast<int>(options.size());
    for (int k = 0; k < n; ++k) {
        GameObject* e = w.instantiate(*item->gameObject(), contentT);
        e->name = "Item " + std::to_string(k) + ": " + options[static_cast<size_t>(k)].text;
        e->SetActive(true);
        auto* di = e->GetComponent<DropdownItem>();
        if (auto* t = di->text.get()) t->text = options[static_cast<size_t>(k)].text;
        if (auto* tg = di->toggle.get()) {
            tg->setIsOnWithoutNotify(k == value_);
            // The callback holds a Ref and tests it, since the dropdown may be gone when it runs.
            // It ignores the toggle's new state, so clicking the current entry, which may switch
            // it off, still closes the list.
            Ref<Dropdown> self(this);
            tg->onValueChanged = [self, k](bool) {
                if (self) self->selectItem(k);
            };
        }
        // Entry k sits k heights below the pattern: with height 60 and a first centre at -30,
        // entry 2 is at -150.
        e->GetComponent<RectTransform>()->setAnchoredPosition({itemPos.x, itemPos.y - itemH * static_cast<float>(k)});
    }
    // Entry 0 takes the pattern's place, so the pattern must not show.
    item->gameObject()->SetActive(false);
    if (contentRt) {
        Vec2 s = contentRt->size();
        contentRt->setSize({s.x, itemH * static_cast<float>(n)});
    }

    // A short list shrinks to its entries.
    auto* listRt = list->GetComponent<RectTransform>();
    if (auto* sr = list->GetComponent<ScrollRect>(); sr && listRt && contentRt) {
        RectTransform* view = sr->viewport ? sr->viewport.get() : listRt;
        // The frame around the viewport, 8 in the standard dropdown. Three entries of 60 want 188
        // and shrink a list of 360; eight want 488, so it keeps 360 and scrolls.
        float extra = listRt->size().y - view->size().y;
        float want = itemH * static_cast<float>(n) + extra;
        if (want < listRt->size().y) listRt->setSize({listRt->size().x, want});
    }

    // A full-screen catcher under the list closes it.
    GameObject* blocker = w.create("Blocker", &root->gameObject()->transform());
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->stretch();
    auto* bimg = blocker->AddComponent<Image>();
    bimg->color = Color::clear();
    auto* bcanvas = blocker->AddComponent<Canvas>();
    bcanvas->overrideSorting = true;
    bcanvas->sortingOrder = 29999;
    blocker->AddComponent<DropdownBlocker>()->dropdown = this;

    list_ = list;
    blocker_ = blocker;

    // Open upwards when the list would leave the canvas at the bottom.
    if (listRt) {
        // The corners are compared in world space, so the new sizes must be laid out first.
        updateLayout(w.input().screenSize());
        Vec3 lc[4], rc[4];
        listRt->worldCorners(lc);
        if (auto* rrt = root->gameObject()->GetComponent<RectTransform>()) {
            rrt->worldCorners(rc);
            float listBottom = std::min(lc[0].y, lc[3].y), rootBottom = std::min(rc[0].y, rc[3].y);
            if (listBottom < rootBottom) {
                // Read before the flip and negated after it. For the standard list the pivot goes
                // from 1 to 0, the anchors from 0 to 1 and the offset from -4 to 4, so it stands
                // above the dropdown with the same gap.
                Vec2 ap = listRt->anchoredPosition();
                listRt->pivot = {listRt->pivot.x, 1 - listRt->pivot.y};
                listRt->anchorMin = {listRt->anchorMin.x, 1 - listRt->anchorMin.y};
                listRt->anchorMax = {listRt->anchorMax.x, 1 - listRt->anchorMax.y};
                listRt->setAnchoredPosition({ap.x, -ap.y});
            }
        }
    }

    list->SetActive(true);
    if (auto* sr = list->GetComponent<ScrollRect>()) {
        updateLayout(w.input().screenSize());
        // Brings the current entry towards view: 1 is the top and 0 the bottom, so index 2 of 5
        // gives 0.5. A single entry would divide by zero and takes the top.
        sr->setVerticalNormalizedPosition(n > 1 ? 1.0f - static_cast<float>(value_) / static_cast<float>(n - 1) : 1.0f);
    }
}

// Also runs when nothing is open and then only clears the references. Once they are cleared,
// show() can open a new list.
void Dropdown::hide() {
    World& w = World::get();
    if (auto* l = list_.get()) w.destroy(l);
    if (auto* b = blocker_.get()) w.destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::selectItem(int index) {
    // The value goes first, so onValueChanged runs while the list still counts as open.
    setValue(index);
    hide();
}

// Closing goes through the dropdown so that its references are cleared too; with the dropdown
// gone, the catcher removes just itself.
void DropdownBlocker::OnPointerClick(const PointerEvent&) {
    if (auto* d = dropdown.get()) d->hide();
    else World::get().destroy(gameObject());
}

void DropdownBlocker::Update() {
    // The dropdown went away without closing its list: the blocker must not stay behind.
    if (!dropdown || !dropdown->isExpanded()) World::get().destroy(gameObject());
}

}  // namespace engine::ui
