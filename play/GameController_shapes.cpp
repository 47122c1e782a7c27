// Putting the shapes of a stage on the play field: the shape factory, the layout by columns, the
// shape order with its alternative sounds, and the mobile-mode tap columns.
#include <algorithm>
#include <array>

#include "CreateShape.h"
#include "GameController.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Radius of a shape by the number of shapes on the field (index = stage size - 1).
constexpr std::array<float, 5> kRadiusPlay{2.5f, 2.5f, 1.8f, 1.6f, 1.2f};
constexpr std::array<float, 5> kRadiusTraining{1.8f, 1.8f, 1.8f, 1.6f, 1.2f};

// x of the centre of column `code` when the field of width 16 is split into n columns.
float columnCentre(int code, int n) {
    return static_cast<float>(2 * code + 1) * 16.0f / static_cast<float>(2 * n) - 8.0f;
}

}  // namespace

GameObject* GameController::MakeNewShape(int shape_num, int code, const c_shape* _shape, int training_order,
                                         int drum_num) {
    GameObject* prefab = LinePrefab.get();
    if (!prefab) return nullptr;
    GameObject* obj = World::get().instantiate(*prefab, Vec3{0, 0, 0}, Quat::identity());
    CreateShape* cs = obj->GetComponent<CreateShape>();
    if (cs) {
        cs->Count = shape_num;
        if (shape_num >= 0 && shape_num < static_cast<int>(ColorList.size())) cs->col = ColorList[shape_num];
        cs->HeroPrefab = HeroPrefab;
        cs->restOb = RestPrefab;
        if (code >= 0 && code < static_cast<int>(KeyCodeList.size())) cs->key = KeyCodeList[code];
        cs->training_num = training_order;
        cs->training_drum_num = drum_num;
        if (_shape) {
            cs->isBackbeat = _shape->backbeat;
            // The record's own list, shared with the slot; a list of the wrong length is not attached.
            if (_shape->rest.size() == shape_num) cs->rest_flag = _shape->rest;
        }
    }
    calc_shape_pos(code, obj);
    return obj;
}

void GameController::calc_shape_pos(int code, GameObject* obj) {
    const int n = stage_Size;
    if (!obj || n < 1 || n > 5) return;
    if (CreateShape* cs = obj->GetComponent<CreateShape>()) cs->radius = (isTraining ? kRadiusTraining : kRadiusPlay)[n - 1];
    const float y = isTraining ? -1.0f : 0.0f;
    const float x = n == 1 ? 0.0f : columnCentre(code, n);
    obj->transform().setPosition({x, y, 0});
}

int GameController::calc_rest_flag_true(const CreateShape& cs) {
    int n = 0;
    for (int i = 0; i < cs.rest_flag.size(); ++i)
        if (cs.rest_flag[i]) ++n;
    return n;
}

int GameController::first_rest_flag_true(const CreateShape& cs) {
    for (int i = 0; i < cs.rest_flag.size(); ++i)
        if (cs.rest_flag[i]) return i;
    return 100;
}

int GameController::first_rest_flag_false(const CreateShape& cs) {
    for (int i = 0; i < cs.rest_flag.size(); ++i)
        if (!cs.rest_flag[i]) return i;
    return 100;
}

void GameController::SetShapeOrder() {
    std::vector<CreateShape*> shapes;
    for (GameObject* line : FindGameObjectsWithTag("Line"))
        if (CreateShape* cs = line->GetComponent<CreateShape>()) shapes.push_back(cs);

    const bool xDescending = is左から大きい順 && !SaveKeys::load(SaveKeys::isランダム配置);
    std::stable_sort(shapes.begin(), shapes.end(), [xDescending](CreateShape* a, CreateShape* b) {
        if (a->Count != b->Count) return a->Count < b->Count;
        const int ra = calc_rest_flag_true(*a), rb = calc_rest_flag_true(*b);
        if (ra != rb) return ra > rb;
        const int fa = first_rest_flag_false(*a), fb = first_rest_flag_false(*b);
        if (fa != fb) return fa > fb;
        const int ta = first_rest_flag_true(*a), tb = first_rest_flag_true(*b);
        if (ta != tb) return ta > tb;
        const float xa = a->transform()->position().x, xb = b->transform()->position().x;
        return xDescending ? xa > xb : xa < xb;
    });

    // A second shape of an equal vertex count sounds as the next free count, skipping 7 (and 8
    // after a 7), so that equal shapes can be told apart by ear.
    std::array<bool, 32> taken{};
    int number = 1;
    for (CreateShape* cs : shapes) {
        cs->shape_num = number++;
        const int c = cs->Count;
        if (c >= 0 && c < 32 && !taken[c]) {
            taken[c] = true;
            cs->alternative_sound = -1;
            continue;
        }
        cs->alternative_sound = -1;
        for (int b = std::max(c + 1, 0); b < 32; ++b) {
            if (b == 7 || (b == 8 && c == 7)) continue;
            if (!taken[b]) {
                taken[b] = true;
                cs->alternative_sound = b;
                break;
            }
        }
    }

    calc_LCM();
    SetGrid();

    for (GameObject* line : FindGameObjectsWithTag("Line")) {
        CreateShape* cs = line->GetComponent<CreateShape>();
        if (!cs || cs->training_num == -1) continue;
        const int slot = cs->training_num - 1;
        if (slot < 0 || slot >= 5) continue;
        // The drum dropdown is the fourth child of the slot's row, beside its beat dropdown.
        GameObject* beat = widgets::objectOf(set[slot]);
        Transform* row = beat ? beat->transform().parent() : nullptr;
        if (!row || row->childCount() < 4) continue;
        cs->training_drum_num = widgets::dropdownValueOn(row->child(3)->gameObject()) + 1;
    }
}

void GameController::SetGrid() {
    if (!isMobile) return;
    const int n = stage_Size;
    for (GameObject* o : FindGameObjectsWithTag("GridEffect")) Destroy(o);
    for (GameObject* o : FindGameObjectsWithTag("GridLine")) Destroy(o);
    if (n < 1) return;
    const float fn = static_cast<float>(n);

    if (GameObject* linePrefab = GridLinePrefab.get())
        for (int i = 0; i + 1 < n; ++i)
            World::get().instantiate(*linePrefab, Vec3{static_cast<float>(i + 1) * 16.0f / fn - 8.0f, 0, 0},
                                     Quat::identity());

    GameObject* effectPrefab = GridEffectPrefab.get();
    if (!effectPrefab) return;
    const float w = 16.0f / fn - 0.04f;
    for (int i = 0; i < n; ++i) {
        GameObject* column = World::get().instantiate(*effectPrefab, Vec3{0, 0, 0}, Quat::identity());
        if (GridEffect* g = column->GetComponent<GridEffect>()) g->shape_num = i;
        float width = w;
        float x = columnCentre(i, n);
        // The outer columns reach past the edges of the field.
        if (i == 0) {
            width += 12.8f;
            x -= 6.4f;
        }
        if (i == n - 1) {
            if (n > 1) width += 12.8f;
            x += 6.4f;
        }
        column->transform().setLocalScale({width, 15, 1});
        column->transform().setPosition({x, 0, 0});
        widgets::setSpriteColor(column, {1, 1, 1, 0});
    }
}
