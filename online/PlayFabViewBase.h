// The state machine every online view shares: wait until the player is logged in, load the
// view's data, then idle. The machine is written over its base class so that a view can also be
// one of the game scene's hand-off components (which are components themselves) without
// carrying the engine's component twice:
//   PlayFabViewBase                            — over engine::Component (the id view)
//   PlayFabViewBaseOf<RankingViewLink>         — the ranking view, which the controller drives
#pragma once

#include "engine/GameObject.h"
#include "online/PlayFabPlayerData.h"

namespace mezlib::Services::UI {

enum class State : int {
    State = 0,  // not started (before the view wakes)
    Login = 1,  // waiting until the player is logged in
    Load = 2,   // loading the view's data
    Idle = 3,   // data shown
};

template <class Base = engine::Component>
class PlayFabViewBaseOf : public Base {
public:
    using Base::Base;
    State state = State::State;

    void Awake() override {
        state = State::Login;
        OnInitialize();
    }

    void Update() override {
        switch (state) {
            case State::Idle:
                OnUpdateIdle();
                break;
            case State::Load:
                OnUpdateLoad();
                break;
            case State::Login:
                OnUpdateLogin();
                if (PlayFabPlayerData::IsAlreadyLogin()) ChangeState(State::Load);
                break;
            case State::State:
                break;
        }
    }

protected:
    virtual void OnInitialize() {}
    virtual void OnUpdateLogin() {}
    virtual void OnUpdateLoad() {}
    virtual void OnUpdateIdle() {}
    virtual void OnChangeLogin() {}
    virtual void OnChangeLoad() {}
    virtual void OnChangeIdle() {}

    void ChangeState(State next) {
        state = next;
        switch (next) {
            case State::Login:
                OnChangeLogin();
                break;
            case State::Load:
                OnChangeLoad();
                break;
            case State::Idle:
                OnChangeIdle();
                break;
            case State::State:
                break;
        }
    }
};

using PlayFabViewBase = PlayFabViewBaseOf<engine::Component>;

}  // namespace mezlib::Services::UI
