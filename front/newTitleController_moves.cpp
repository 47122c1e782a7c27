// The settings side of the title: the 90° turn of the title polygons that brings the settings
// buttons into view, and the camera moves to the settings panels and back.
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "move_to_positions.h"
#include "newTitleController.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr float kPanelMoveTime = 0.5f;
}

void newTitleController::push_setting() {
    if (!is_dontpush) rotate_shapes(90);
}

void newTitleController::back_setting() {
    if (!is_dontpush) rotate_shapes(0);
}

void newTitleController::rotate_shapes(float angle) {
    const int token = take_lock();
    for (auto& s : Shape_ob) {
        GameObject* o = s.get();
        if (!o) continue;
        Tweens::rotate(o->transform(), {0, 0, angle}, 1)
            ->setEase(Ease::InOutCubic)
            .setLink(gameObject())
            .onComplete([this, token] { release_lock(token); });
    }
}

void newTitleController::clearKeyMessages() {
    // The key messages never follow the camera into another panel.
    Tweens::kill(kKeyMessageTweenId);
    if (GameObject* o = Text失敗.get())
        if (auto* t = o->GetComponent<Text>()) t->color = {1, 0, 0, 0};
    if (GameObject* o = Text保存.get())
        if (auto* t = o->GetComponent<Text>()) t->color = {0, 0, 1, 0};
}

void newTitleController::cameraMove(Vec3 to, float size) {
    clearKeyMessages();
    Camera* cam = Camera::main();
    if (!cam) return;
    // A panel move takes no lock, so it releases none either: a lock that an animation took
    // while the camera travels stays until that animation ends.
    Tweens::move(*cam->transform(), to, kPanelMoveTime)->setEase(Ease::InOutQuad).setLink(gameObject());
    Tweens::to([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; }, size,
               kPanelMoveTime, cam)
        ->setEase(Ease::InOutQuad)
        .setLink(gameObject());
}

void newTitleController::Camera_Move_to(GameObject* to_ob) {
    if (is_dontpush || !to_ob) return;
    const Vec3 p = to_ob->transform().position();
    cameraMove({p.x, p.y, -10}, SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange));
    panelTarget_ = to_ob;
}

void newTitleController::Camera_Move_to_ANOTHER(GameObject* thatOb) {
    if (is_dontpush || !thatOb) return;
    auto* targets = thatOb->GetComponent<move_to_positions>();
    if (!targets) return;
    Camera_Move_to(isKeyconfig飛ばし ? targets->ob_飛ばし.get() : targets->ob_飛ばさず.get());
}

void newTitleController::Camera_back() {
    if (is_dontpush) return;
    cameraMove({0, 0, -10}, titleViewSize());
    panelTarget_ = nullptr;
}

void newTitleController::followDeviceMode() {
    // Choosing touch on the play panel hides the play keys beside it; choosing keys brings them
    // back. The camera goes where the panel of the new mode is seen, as the next move there would.
    GameObject* at = panelTarget_.get();
    if (!at) return;
    for (move_to_positions* m : World::get().findObjectsOfType<move_to_positions>(true)) {
        if (at != m->ob_飛ばさず.get() && at != m->ob_飛ばし.get()) continue;
        GameObject* to = isKeyconfig飛ばし ? m->ob_飛ばし.get() : m->ob_飛ばさず.get();
        if (!to || to == at) return;
        const Vec3 p = to->transform().position();
        cameraMove({p.x, p.y, -10}, SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange));
        panelTarget_ = to;
        return;
    }
}
