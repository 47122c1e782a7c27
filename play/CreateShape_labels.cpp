// The shape's key label (which play key presses it, or its vertex count) and its rest markers.
#include "CreateShape_internal.h"
#include "data/SaveKeys.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using namespace shape_detail;

namespace {

// The object's own text wins; the children are searched only when it has none, so a label template
// may carry its text on either level. Null comes back for a null object.
ui::Text* textOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* t = o->GetComponent<ui::Text>()) return t;
    return o->GetComponentInChildren<ui::Text>(true);
}

bool beatCountLabels() { return SaveKeys::load(SaveKeys::is拍子表示); }

}  // namespace

void CreateShape::CreateKeyTMP() {
    if (isMobile && !beatCountLabels()) return;  // taps need no key
    GameController* gc = findGC();
    if (!gc || !gc->KeyPrefab) return;
    // The label hangs under the canvas and not under the shape, so it does not follow the shape by
    // itself; Calculate_Key has to carry the position over.
    Transform* parent = gc->Canvas ? &gc->Canvas->transform() : nullptr;
    KeyOb = World::get().instantiate(*gc->KeyPrefab, Vec3{0, 0, 0}, Quat::identity(), parent);
    set_keyTPM();
}

void CreateShape::set_keyTPM() {
    ui::Text* label = textOf(KeyOb.get());
    // No label was made in mobile mode without beat counts, so this call then does nothing.
    if (!label) return;
    const std::string name = LimitText(keyCodeName(key));
    label->text = "PRESS " + name;
    label->color = disable_col;
    label->fontSize = name.size() >= 3 ? 4.2f : 5.0f;

    GameController* gc = findGC();
    const int stageSize = gc ? gc->stage_Size : 0;
    // Later steps overwrite earlier ones, so the order sets the priority: vertex count over bare
    // name over "PRESS". A one-letter key at stage size 5 gets 9 - 1 = 8.
    if (stageSize >= 3) {
        // Narrow columns: the key's name alone.
        label->text = name;
        label->fontSize = calc_fontsize(name) - (stageSize == 5 ? 1.0f : 0.0f);
    }
    if (beatCountLabels()) {
        label->text = std::to_string(Count);
        label->fontSize = 7;
    }
    const float s = training_num != -1 ? 0.07f : 0.1f;
    KeyOb->transform().setLocalScale(Vec3{s, s, s});
}

std::string CreateShape::LimitText(const std::string& input) const {
    const size_t limit = Count == 3 ? 4 : 6;  // a triangle leaves less room inside
    return input.size() > limit ? input.substr(0, limit) : input;
}

float CreateShape::calc_fontsize(const std::string& s) const {
    switch (s.size()) {
        case 0: return 10;
        case 1: return 9;
        case 2: return 7;
        default: return s.size() <= 6 ? 5.0f : 3.0f;
    }
}

void CreateShape::Calculate_Key() {
    if (!KeyOb) return;
    const bool beatCounts = beatCountLabels();
    if (isMobile && !beatCounts) return;
    Vec3 p = transform()->position();
    // With radius 3, the vertical segment has vertex 0 at the top and its label 3.8 above the
    // centre; the horizontal one has its middle on the centre, so 0.8.
    if (Count == 2) {
        // Above the top vertex of a vertical segment, above the middle of a horizontal one.
        p += isBackbeat ? (vertex(0) + vertex(1)) * 0.5f : vertex(0);
        p.y += 0.8f;
    }
    if (Count == 3 && !beatCounts) p.y += (isBackbeat ? 0.1f : -0.1f) * radius;  // the triangle's visual middle
    KeyOb->transform().setPosition(p);
}

void CreateShape::setKeyLabelColor(Color c) {
    if (ui::Text* label = textOf(KeyOb.get())) label->color = c;
}

void CreateShape::setMarkText(GameObject* mark, const std::string& s, float fontSize, Color c) {
    if (ui::Text* t = textOf(mark)) {
        t->text = s;
        t->fontSize = fontSize;
        t->color = c;
    }
}

// Needs both the flags and the vertex points, so Start calls it after CreateCountedShape.
void CreateShape::CreateRestOb() {
    for (int i = 0; i < rest_flag.size(); ++i)
        if (rest_flag[i]) CreateEachRestOb(i);
}

void CreateShape::CreateEachRestOb(int i) {
    if (!restOb) return;
    GameObject* marker = World::get().instantiate(*restOb, Vec3{0, 0, 0}, Quat::identity(), transform());
    marker->transform().setLocalPosition(vertex(i));
    setSpriteColor(marker, Color{disable_col.r, disable_col.g, disable_col.b, 1});
    // The stored index is how recalc_rest and DestoryEachRestOb later match a marker to its
    // vertex.
    if (auto* r = marker->GetComponent<::rest>()) r->position_num = i;
}

void CreateShape::DestoryEachRestOb(int i) {
    // Walks a copy of the child list, so destroying a marker cannot disturb the loop.
    for (Transform* child : std::vector<Transform*>(transform()->children())) {
        GameObject* o = child->gameObject();
        auto* r = o->GetComponent<::rest>();
        if (o->compareTag(::rest::kTag) && r && r->position_num == i) Destroy(o);
    }
}

// Moves existing markers only, and must run after calc_positions has refilled the points.
void CreateShape::recalc_rest() {
    for (Transform* child : transform()->children()) {
        GameObject* o = child->gameObject();
        auto* r = o->GetComponent<::rest>();
        if (o->compareTag(::rest::kTag) && r) o->transform().setLocalPosition(vertex(r->position_num));
    }
}

// Compares flags 0 to x with the first. For true, true, false, x = 1 gives true and x = 2 false;
// an empty list gives true.
bool CreateShape::check_rest_flagが端っこまで全部同じか(int x) const {
    for (int i = 0; i <= x && i < rest_flag.size(); ++i)
        if (rest_flag[i] != rest_flag[0]) return false;
    return true;
}
