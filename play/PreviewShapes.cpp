/*
 * Builds shapes for use outside play: each factory copies the shape template at the origin and
 * fills in the copy's CreateShape before returning it. Template, marker template and palette come
 * from the database, with the registered templates standing in for the two it may lack. Without a
 * shape template the result is null; a copy that carries no CreateShape comes back as it is, with
 * no position, colour or size set.
 */
#include "PreviewShapes.h"

#include "CreateShape.h"
#include "DataBase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/ShapeTemplates.h"

using namespace engine;

namespace {

// The database's shape template, or the game's shape template when the database was built
// without one.
GameObject* shapeTemplate(DataBase& db) {
    if (db.LinePrefab) return db.LinePrefab.get();
    return Resources::Load(ShapeTemplates::kShape);
}

Ref<GameObject> heroTemplate(DataBase& db) {
    if (db.HeroPrefab) return db.HeroPrefab;
    return Ref<GameObject>(Resources::Load(ShapeTemplates::kHero));
}

// The palette colour of Count (opaque black for a black shape). Counts outside the palette get
// opaque black rather than reading past its end.
Color paletteColor(const DataBase& db, int Count, bool isBlack) {
    // With ten colours, Counts 0 to 9 pass and 10 gets the warning and black.
    if (Count < 0 || Count >= static_cast<int>(db.ColorList.size())) {
        Debug::LogWarning("preview shape of " + std::to_string(Count) + " vertices has no palette colour");
        return Color::black();
    }
    Color c = db.ColorList[static_cast<size_t>(Count)];
    // Only red, green and blue are zeroed; the alpha stays that of the palette entry.
    if (isBlack) c = Color{c.r * 0, c.g * 0, c.b * 0, c.a};
    return c;
}

}  // namespace

GameObject* MakeNewShape_nonGame(DataBase& db, Vec3 v, int Count, float radius, float width, bool isBlack, int order) {
    GameObject* tpl = shapeTemplate(db);
    if (!tpl) return nullptr;
    GameObject* ob = World::get().instantiate(*tpl, Vec3{0, 0, 0}, Quat::identity());
    auto* cs = ob->GetComponent<CreateShape>();
    if (!cs) return ob;
    cs->Count = Count;
    cs->col = paletteColor(db, Count, isBlack);
    cs->HeroPrefab = heroTemplate(db);
    cs->isGame = false;
    // The copy is made at the origin and moved here, so a copy without CreateShape never reaches
    // `v`.
    ob->transform().setPosition(v);
    cs->radius = radius;
    cs->Line_Width = width;
    cs->shape_num = order;
    cs->rest_flag = RestList::allFalse(Count);
    return ob;
}

GameObject* MakeNewShape_justShape(DataBase& db, Vec3 /*v*/, int Count, float radius, float width, bool isBlack,
                                   std::optional<Color> color, float rotation360) {
    GameObject* tpl = shapeTemplate(db);
    if (!tpl) return nullptr;
    GameObject* ob = World::get().instantiate(*tpl, Vec3{0, 0, 0}, Quat::identity());
    auto* cs = ob->GetComponent<CreateShape>();
    if (!cs) return ob;
    cs->Count = Count;
    // Black wins over a given `color`, and the palette is the last choice, so a Count outside the
    // palette draws no warning when `color` is used.
    if (isBlack) cs->col = paletteColor(db, Count, true);
    else if (color) cs->col = *color;
    else cs->col = paletteColor(db, Count, false);
    cs->HeroPrefab = heroTemplate(db);
    cs->isGame = false;
    cs->radius = radius;
    cs->Line_Width = width;
    cs->isNONbeat = true;
    // The angle is in degrees about the z axis; at 0 the copy keeps the identity rotation it was
    // made with.
    if (rotation360 != 0) ob->transform().setRotation(Quat::euler(0, 0, rotation360));
    cs->rest_flag = RestList::allFalse(Count);
    return ob;
}
