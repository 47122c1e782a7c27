// The decide in stage select: the card at the top spins, the camera closes in (on the
// from-the-beginning button when that was pressed), bloom and depth of field swell, a black cover
// fades in, and the chosen song goes to the game scene from its resume point or from its first
// stage.
#include "SongPrefab.h"
#include "data/DataBase.h"
#include "data/SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Graphic.h"
#include "newTitleController.h"

using namespace engine;
using namespace engine::ui;

namespace {

void decide(newTitleController& tc, bool fromBeginning) {
    if (tc.is_dontpush) return;
    tc.take_lock();  // never released: the scene is left
    const float T = newTitleController::decide_change_time2;

    if (GameObject* o = tc.PPV_decide.get()) o->SetActive(true);
    if (GameObject* o = tc.PPV_newTitle.get()) o->SetActive(false);
    if (GameObject* o = tc.PPV_StageSelect.get()) o->SetActive(false);
    PostProcessVolume* volume = tc.PPV_decide ? tc.PPV_decide->GetComponent<PostProcessVolume>() : nullptr;
    if (volume) {
        volume->bloom.intensity = 16;
        volume->depthOfField.enabled = true;
        volume->depthOfField.aperture = 32;
    }
    if (GameObject* o = tc.DecideBlack.get()) o->SetActive(true);

    for (GameObject* o : FindGameObjectsWithTag(SongPrefab::kTag)) {
        auto* card = o->GetComponent<SongPrefab>();
        // Only the card on the vertex at the top spins; 1800 degrees is five full turns, which
        // needs FastBeyond360.
        if (!card || card->angle != tc.octagon_point || !card->ShapeRoot) continue;
        Tweens::rotateLocal(card->ShapeRoot->transform(), {0, 1800, 0}, T, Tweens::RotateMode::FastBeyond360)
            ->setEase(Ease::InCubic);
    }
    if (Camera* cam = Camera::main()) {
        Tweens::to([cam] { return cam->orthographicSize; }, [cam](float v) { cam->orthographicSize = v; },
                   1.5f, T / 2, cam)
            ->setEase(Ease::InCubic)
            .setLink(tc.gameObject());
        if (fromBeginning)
            if (GameObject* b = tc.はじめから.get()) {
                // Only x and y come from the button; z stays at -10, the depth the title's other
                // camera moves use.
                const Vec3 p = b->transform().position();
                Tweens::move(*cam->transform(), {p.x, p.y, -10}, T / 2)
                    ->setEase(Ease::InCubic)
                    .setLink(tc.gameObject());
            }
    }

    // The callbacks run up to 1.5 s later, so they hold Refs and test them before use instead of
    // relying on tc and volume.
    Ref<newTitleController> self(&tc);
    Ref<PostProcessVolume> v(volume);
    Tweens::delayedCall(T / 2, [self, v, fromBeginning, T] {
        if (!self) return;
        // The hand-over, when the depth of field has closed in.
        auto handOver = [self, fromBeginning] {
            if (!self) return;
            // select_num is unbounded, so the game scene gets the number the database returns for
            // it, or 0 when there is no database.
            int song = 0;
            if (GameObject* dbOb = FindWithTag(DataBase::kTag))
                if (auto* db = dbOb->GetComponent<DataBase>()) song = db->get_SongDate_int(self->select_num);
            // The false flags are written too, so that values left by an earlier training or
            // offset run do not reach the game; all saves come before LoadScene.
            SaveKeys::save(SaveKeys::SongDateNum, song);
            SaveKeys::save(SaveKeys::isQorvan, false);
            SaveKeys::save(SaveKeys::isTraining, false);
            SaveKeys::save(SaveKeys::isOffset, false);
            SaveKeys::save(SaveKeys::isはじめから, fromBeginning);
            SceneManager::LoadScene("Game");
        };
        if (v) {
            PostProcessVolume* vol = v.get();
            Tweens::value(
                vol->bloom.intensity, 300, T,
                [v](float b) {
                    if (v) v->bloom.intensity = b;
                },
                vol)
                ->setEase(Ease::OutQuad);
            Tweens::value(
                vol->depthOfField.aperture, 0.5f, T,
                [v](float a) {
                    if (v) v->depthOfField.aperture = a;
                },
                vol)
                ->setEase(Ease::OutQuad)
                .onComplete(handOver);
        } else {
            // Without a volume there is no aperture tween to end, so a plain delay of the same T
            // hands over at the same moment.
            Tweens::delayedCall(T, handOver)->setLink(self->gameObject());
        }
        Tweens::delayedCall(T / 2, [self, T] {
            if (!self) return;
            GameObject* black = self->DecideBlack.get();
            Image* img = black ? black->GetComponent<Image>() : nullptr;
            if (!img) return;
            Ref<Image> i(img);
            Tweens::to([i] { return i ? i->color : Color{}; },
                       [i](Color c) {
                           if (i) i->color = c;
                       },
                       Color{0, 0, 0, 1}, T / 2, img);
        })->setLink(self->gameObject());
    })->setLink(tc.gameObject());
}

}  // namespace

void newTitleController::push_play() {
    decide(*this, false);
}

void newTitleController::push_play_from_beggining() {
    decide(*this, true);
}
