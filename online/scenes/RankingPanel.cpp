// The online ranking's objects in the game scene: the login component on the login object, and
// the ranking panel beside the game-over panel (also the accuracy result's): title, the player's
// name and score, a status line, and ten rows of rank, name and score in a scroll list.
#include "GameController.h"
#include "SaveKeys.h"
#include "SceneKit.h"
#include "Widgets.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "online/OnlineContent.h"
#include "online/PlayFabLogin.h"
#include "online/RankingView.h"
#include "online/RankingViewData.h"
#include "online/SceneController.h"

using namespace engine;
using namespace engine::ui;
using namespace scenekit;
using namespace mezlib::Services;
using namespace mezlib::Services::UI;

namespace {

constexpr const char* kRowTemplate = "RankingViewData";
constexpr float kRowHeight = 50;
constexpr float kPanelWidth = 600;
constexpr float kRowWidth = kPanelWidth - 60;

constexpr Color kInk{0.92f, 0.96f, 1.0f, 1};
constexpr Color kAccent{0.55f, 0.88f, 1.0f, 1};
constexpr Color kWarn{1.0f, 0.62f, 0.55f, 1};
constexpr Color kPanel{0.05f, 0.06f, 0.09f, 0.94f};
constexpr Color kNotice{0.11f, 0.06f, 0.07f, 1};
constexpr Color kPanelBorder{0.55f, 0.85f, 1.0f, 0.55f};

// One row: rank on the left, name in the middle, score on the right, a hairline below.
void buildRow(GameObject& row) {
    auto* rt = row.AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, kRowHeight};
    rt->setAnchoredPosition({0, 0});
    auto* data = row.AddComponent<RankingViewData>();
    data->txtRank = text(&row, "Rank", {0, 0.5f}, {0, 0.5f}, {14, 0}, {70, kRowHeight}, "", 26, kAccent,
                         TextAnchor::MiddleLeft);
    // The name keeps to its cell, clear of the score column: a long one is drawn smaller.
    data->txtDisplayName = text(&row, "DisplayName", {0, 0.5f}, {0, 0.5f}, {90, 0},
                                {kRowWidth - 300, kRowHeight}, "", 24, kInk, TextAnchor::MiddleLeft);
    data->txtDisplayName->richText = false;
    data->txtDisplayName->wrap = false;
    data->txtDisplayName->shrinkToFit = true;
    data->txtScore = text(&row, "Score", {1, 0.5f}, {1, 0.5f}, {-14, 0}, {190, kRowHeight}, "", 26, kInk,
                          TextAnchor::MiddleRight);
    // "12345 measures" stays on one line.
    data->txtScore->wrap = false;
    image(&row, "Line", {0.5f, 0}, {0.5f, 0}, {0, 0}, {kRowWidth - 20, 1}, {1, 1, 1, 0.12f});
}

void buildRanking() {
    GameController* controller = sceneController();
    if (!controller) return;
    GameController& gc = *controller;
    const bool en = SaveKeys::load(SaveKeys::LangNum) == 1;
    auto L = [en](const char* ja, const char* eng) { return std::string(en ? eng : ja); };

    if (GameObject* login = gc.PlayfabOb.get()) login->AddComponent<PlayFabLogin>();
    widgets::setTextOn(gc.ランキング読み込み中.get(), L("ランキング読み込み中…", "Loading the ranking..."));

    GameObject* over = gc.GameOverOb.get();
    if (!over) return;
    // The end screens' layout puts it beside the game-over panel, or under it on a portrait window.
    GameObject* p = panel(over, "RankingView", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 0}, {kPanelWidth, 820},
                          kPanel, kPanelBorder, 2);
    auto* view = p->AddComponent<RankingView>();
    text(p, "RankingTitle", {0.5f, 1}, {0.5f, 1}, {0, -34}, {kRowWidth, 60}, L("ランキング", "Ranking"), 40,
         kInk, TextAnchor::UpperCenter);

    InputField* field =
        controls::inputField(&p->transform(), "DisplayName", L("名前", "Name"), {kRowWidth, 58}, {0, 0});
    if (auto* rt = field->gameObject()->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->setAnchoredPosition({0, -140});
    }
    // The name shown is the one the game sends; it is changed in the user-name scene.
    field->interactable = false;
    field->characterLimit = 25;
    view->txtInputDisplayName = field;

    // The player's score: a caption on the left, the number alone on the right (the view reads
    // the number back to tell whether the player's row shows it).
    text(p, "MyScoreCaption", {0.5f, 1}, {0.5f, 1}, {0, -182}, {kRowWidth - 28, 44},
         L("あなたのスコア", "Your score"), 26, kInk, TextAnchor::MiddleLeft);
    view->txtScore = text(p, "MyScore", {0.5f, 1}, {0.5f, 1}, {0, -182}, {kRowWidth - 28, 44}, "", 28,
                          kAccent, TextAnchor::MiddleRight);
    view->txtStatus = text(p, "Status", {0.5f, 1}, {0.5f, 1}, {0, -226}, {kRowWidth, 36}, "", 22, kWarn,
                           TextAnchor::UpperCenter);

    ScrollRect* scroll = controls::scrollView(&p->transform(), "Rows", {kRowWidth, 10 * kRowHeight + 12},
                                              {0, 0}, 10 * kRowHeight);
    if (auto* rt = scroll->gameObject()->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->setAnchoredPosition({0, -270});
    }
    view->scrollRect = scroll;
    view->prefabRankingData = Resources::Load(kRowTemplate);
    view->rankingDataSize = 10;

    // The name notice: at the foot of the panel, the rows shortened above it, until the player
    // changes the name or closes it.
    // Six whole rows stay in view above it.
    constexpr float kListTop = 270, kPanelHeight = 820, kNoticeFoot = 24, kGap = 14;
    constexpr float kListHeight = 6 * kRowHeight + 12;
    constexpr float kNoticeHeight = kPanelHeight - kListTop - kListHeight - kGap - kNoticeFoot;
    GameObject* notice = panel(p, "NameNotice", {0.5f, 0}, {0.5f, 0}, {0, kNoticeFoot}, {kRowWidth, kNoticeHeight},
                               kNotice, kWarn, 2);
    view->txtNameNotice = text(notice, "NameNoticeText", {0.5f, 1}, {0.5f, 1}, {0, -26}, {kRowWidth - 32, 72}, "",
                               23, kWarn, TextAnchor::UpperCenter);
    GameObject* change = button(notice, "ChangeNameButton", {0.5f, 0}, {0.5f, 0}, {-100, 26}, {260, 60},
                                L("名前を変える", "Change name"), 26);
    GameObject* close = button(notice, "CloseNameNoticeButton", {0.5f, 0}, {0.5f, 0}, {150, 26}, {170, 60},
                               L("閉じる", "Close"), 26);
    view->rowsHeightWithNotice = kListHeight;
    Ref<RankingView> v(view);
    onClick(change, [v] {
        if (v) v->ChangeName();
    });
    onClick(close, [v] {
        if (v) v->CloseNameNotice();
    });
    notice->SetActive(false);
    view->goNameNotice = notice;

    p->SetActive(false);
    gc.rankingView = static_cast<RankingViewLink*>(view);
}

}  // namespace

void registerRankingContent() {
    World::get().registerTemplate(kRowTemplate, buildRow);
    World::get().extendScene("Game", buildRanking);
}
