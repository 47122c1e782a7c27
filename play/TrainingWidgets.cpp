/*
 * Links the training editor's dropdowns and cursor to the rest of the scene. The controller is
 * looked up by tag at each call, and a scene without one makes the forwarding components do
 * nothing.
 */
#include "TrainingWidgets.h"

#include "GameController.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/World.h"

using namespace engine;

namespace {
GameController* controller() {
    GameObject* o = FindWithTag(GameController::kTag);
    return o ? o->GetComponent<GameController>() : nullptr;
}
}  // namespace

void BeatDropdown::push() {
    // The controller gets the slot number together with the Dropdown found on this same object,
    // which is null if there is none.
    if (GameController* gc = controller()) gc->CreateTrainingShape(set_number, widgets::dropdownOn(gameObject()));
}

void DrumDropdown::push() {
    if (GameController* gc = controller()) gc->Change_Drum(set_number, widgets::dropdownOn(gameObject()));
}

void BPMDropdownChecker::Start() {
    if (GameController* gc = controller()) gc->ChangeBPMDropdownColors();
}

void MetronomeDropdownChecker::Start() {
    if (GameController* gc = controller()) gc->ChangeMetronomeColors();
}

void DropdownChecker::Start() {
    // Only an object with exactly this name goes on, so a template under another name changes
    // nothing.
    if (gameObject()->name != "Dropdown List") return;
    for (GameObject* o : World::get().allObjects())
        if (o->name == "Blocker") o->transform().setLocalScale({2, 2, 2});
}

void rest_belong::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 p = cam->screenToWorld(World::get().input().mousePosition());
    // z is fixed at 0, whatever depth the camera conversion returns; the offsets are in world
    // units.
    gameObject()->transform().setPosition({p.x + 0.25f, p.y - 0.25f, 0});
}
