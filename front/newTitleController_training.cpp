// The training route: a circle wipes the title to black, then the game scene opens in training
// mode.
#include "data/SaveKeys.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "newTitleController.h"

using namespace engine;

void newTitleController::GoTraining() {
    startTrainingWipe(change_scene_circle.get());
}

void newTitleController::GoTraining2() {
    startTrainingWipe(change_scene_circle2.get());
}

void newTitleController::startTrainingWipe(GameObject* circle) {
    if (is_dontpush) return;
    if (circle) {
        circle->SetActive(true);
        Tweens::scale(circle->transform(), Vec3{15, 15, 15}, 0.5f)
            ->setEase(Ease::InCubic)
            .setLink(gameObject())
            .onComplete([] { SceneManager::LoadScene("Game"); });
        if (auto* sprite = circle->GetComponent<SpriteRenderer>())
            Tweens::to([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; },
                       Color{0, 0, 0, 1}, 0.5f, sprite)
                ->setLink(gameObject());
    } else {
        SceneManager::LoadScene("Game");
    }
    SaveKeys::save(SaveKeys::isTraining, true);
    take_lock();  // never released: the scene is left
}
