// A player that never misses: before every frame it presses the key of each shape whose next
// sounding vertex the judgement phase reaches in that frame, so the press lands just after the
// vertex, well inside every judgement window. Rest vertices are left alone.
#pragma once

#include <cmath>

#include "CreateShape.h"
#include "GameController.h"
#include "engine/World.h"
#include "support/Harness.h"

class Autoplay {
public:
    explicit Autoplay(harness::Harness& h) : h_(h) {}

    // Presses what the next frame of `dt` seconds needs, then runs it.
    void frame(float dt) {
        pressDue(dt);
        h_.frame(dt);
    }
    // Plays until `done` holds or `seconds` of game time have passed.
    bool playUntil(const std::function<bool()>& done, double seconds, float dt) {
        for (double t = 0; t < seconds; t += dt) {
            if (done()) return true;
            frame(dt);
        }
        return done();
    }

private:
    void pressDue(float dt) {
        engine::GameObject* gcOb = engine::FindWithTag(GameController::kTag);
        GameController* gc = gcOb ? gcOb->GetComponent<GameController>() : nullptr;
        if (!gc || engine::Time::timeScale() == 0) return;
        const float T = 60 / gc->BPM;
        const float o = gc->Offset_判定 / 1000;
        const float now = gc->game_time;
        const float next = now + dt * engine::Time::timeScale();
        for (engine::GameObject* line : engine::FindGameObjectsWithTag("Line")) {
            CreateShape* cs = line->GetComponent<CreateShape>();
            if (!cs || !cs->started() || cs->Count <= 0) continue;
            const int n = cs->Count;
            const float step = T / static_cast<float>(n);
            const float half = cs->isBackbeat ? step * 0.5f : 0.0f;
            for (int k = 0; k <= n; ++k) {
                // The clock time at which the judgement phase reaches vertex k.
                float at = T * static_cast<float>(k) / static_cast<float>(n) - half - o;
                while (at < 0) at += T;
                for (float rep : {at, at + T}) {
                    if (rep > now && rep <= next) {
                        const int v = k % n;
                        if (v < cs->rest_flag.size() && cs->rest_flag[v]) continue;
                        h_.pressKey(cs->key);
                    }
                }
            }
        }
    }

    harness::Harness& h_;
};
