#include "Menu.h"

#include "GameController.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "whitemoder.h"

using namespace engine;

namespace {

ui::RectTransform* rectOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<ui::RectTransform>() : nullptr;
}
Vec3 worldPos(const Ref<GameObject>& o) {
    return o ? o->transform().position() : Vec3{};
}

GameController* controller() {
    GameObject* o = FindWithTag(GameController::kTag);
    return o ? o->GetComponent<GameController>() : nullptr;
}

}  // namespace

void Menu::Start() {
    ButtonRootV = worldPos(ButtonRootOb);
    ButtonV = worldPos(ButtonOb);
    ButtonBackV = worldPos(ButtonBackOb);
    ButtonBorderV = worldPos(ButtonBorderOb);
    ButtonTextV = worldPos(ButtonTextOb);
    if (auto* rt = rectOf(ButtonOb)) ButtonSizedelta = rt->sizeDelta;
}

std::string Menu::tweenId() const {
    return "Menu#" + std::to_string(gameObject()->creationIndex());
}

TweenRef Menu::morphTo(Vec3 body, Vec2 size, Vec3 label) {
    // The other morph may still be running: its tweens stop here (without completing), so the
    // last press decides where the button ends and whether the panel comes.
    Tweens::kill(tweenId());
    TweenRef move;
    if (GameObject* b = ButtonOb.get()) {
        move = Tweens::move(b->transform(), body, duration);
        move->setId(tweenId());
    }
    if (ui::RectTransform* rt = rectOf(ButtonOb)) {
        Ref<ui::RectTransform> r(rt);
        Tweens::to([r] { return r ? r->sizeDelta : Vec2{}; },
                   [r](Vec2 v) {
                       if (r) r->sizeDelta = v;
                   },
                   size, duration, rt)
            ->setId(tweenId());
    }
    if (GameObject* t = ButtonTextOb.get()) Tweens::move(t->transform(), label, duration)->setId(tweenId());
    return move;
}

void Menu::recolourBorder() {
    // The whitemoder itself leaves the border alone unless the song is a white-mode song.
    if (GameObject* border = ButtonBorderOb.get())
        if (auto* w = border->GetComponent<whitemoder>()) w->change_col();
}

void Menu::push_menu() {
    if (GameController* gc = controller(); gc && PlayingTitle) PlayingTitle->text = gc->PlayingTitle();
    Vec2 size = ButtonSizedelta;
    if (auto* rt = rectOf(GraphOb)) size = rt->sizeDelta;
    TweenRef move = morphTo(worldPos(GraphOb), size, worldPos(GraphTextOb));
    if (move) {
        // The panel takes the button's place when the body arrives. A menu that the game-over or
        // end screen switched off in the meantime stays off.
        Ref<GameObject> root = ButtonRootOb, graph = GraphRootOb;
        move->onComplete([root, graph] {
            if (root && !root->activeSelf()) return;
            if (root) root->SetActive(false);
            if (graph) graph->SetActive(true);
        });
    }
    recolourBorder();
}

void Menu::back_menu() {
    if (ButtonRootOb) ButtonRootOb->SetActive(true);
    if (GraphRootOb) GraphRootOb->SetActive(false);
    morphTo(ButtonV, ButtonSizedelta, ButtonTextV);
    recolourBorder();
}
