// Two demonstration screens of the online library, opened only with --first-scene: "SampleRanking"
// (the device login, the player's id and name with a name edit, two sample boards with a score
// to send, and a ranking view that a test score goes through) and "QuickStart" (the quick-start
// login). Their boards are boards of their own, named unlike any song's, so nothing typed here
// ever touches a real score.
#include <string>

#include "engine/GameBackend.h"
#include "engine/ServiceSettings.h"
#include "engine/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/InputField.h"
#include "front/scenes/FrontLook.h"
#include "online/OnlineContent.h"
#include "online/PlayFabLogin.h"
#include "online/QuickStartLogin.h"
#include "online/RankingView.h"
#include "online/SampleRanking.h"
#include "online/SampleRankingData.h"

using namespace engine;
using namespace engine::ui;
using namespace front;

namespace {

namespace Services = mezlib::Services;

constexpr float kColumn = 600;
constexpr float kInner = kColumn - 60;
// Has to equal the row height that the "RankingViewData" template is built with, 50 there too, or
// the scroll area would not fit its rows.
constexpr float kRowHeight = 50;  // the ranking view's row template
constexpr int kViewRows = 5;
// The list is sized for the hundred ranks that SampleRankingData::LoadRanking asks for; if that
// range grows, this has to grow with it.
constexpr int kBoardEntries = 100;
constexpr float kListFont = 26;
// The height reserved for one line of the list: 26 * 1.4 = 36.4. It is used to size the scroll
// content, so a larger font has to go through kListFont.
constexpr float kListLine = kListFont * 1.4f;

// An input field placed under a UI parent by anchor, pivot and position.
InputField* field(GameObject* parent, const std::string& name, const std::string& placeholder, Vec2 anchor,
                  Vec2 pivot, Vec2 pos, Vec2 size) {
    // The control is created at the origin and then moved, because controls::inputField takes a
    // position but no anchor or pivot.
    InputField* f = controls::inputField(&parent->transform(), name, placeholder, size, {0, 0});
    if (auto* rt = f->gameObject()->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->setAnchoredPosition(pos);
    }
    return f;
}

ScrollRect* scroll(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float contentHeight) {
    ScrollRect* s = controls::scrollView(&parent->transform(), name, size, {0, 0}, contentHeight);
    if (auto* rt = s->gameObject()->GetComponent<RectTransform>()) {
        // Hangs the view from the middle of its parent's top edge, so pos.y is minus the distance
        // from that edge to the top of the view.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->setAnchoredPosition(pos);
    }
    return s;
}

// One sample board: the typed score with its send button, the refusal line and the list.
Services::SampleRankingData* board(GameObject* canvas, const std::string& name, float x,
                                   const std::string& rankingName, const std::string& captionJa,
                                   const std::string& captionEn) {
    const Lang L = sceneLanguage();
    // The panel is 600 wide. The boards are placed at x 0 and 630 and the left column at -630,
    // which leaves a gap of 30 between neighbours.
    GameObject* p = section(canvas, name, {x, -90}, {kColumn, 810}, captionJa, captionEn);
    auto* data = p->AddComponent<Services::SampleRankingData>();
    data->rankingName = rankingName;
    scenekit::text(p, "RankingName", {1, 1}, {1, 1}, {-36, -18}, {220, 54}, rankingName, 22, kInkDim,
                   TextAnchor::MiddleRight);

    label(p, "ScoreLabel", {0, 1}, {0, 1}, {36, -96}, {110, 60}, "スコア", "Score", 28, kInk,
          TextAnchor::MiddleLeft);
    // The field takes any text; whether it is a whole number is decided by OnSend when the button
    // is clicked.
    data->txtScore = field(p, "ScoreInput", L("整数", "A number"), {0, 1}, {0, 1}, {150, -96}, {240, 60});
    GameObject* send = button(p, "SendButton", {1, 1}, {1, 1}, {-36, -96}, {150, 60}, "送信", "Send", 28);
    // OnSend writes its refusal here and clears it again once a score is accepted.
    data->txtMessage = scenekit::text(p, "Message", {0.5f, 1}, {0.5f, 1}, {0, -166}, {kInner, 36}, "", 22,
                                      kBad, TextAnchor::MiddleLeft);

    // 810 is the panel's height, 216 the distance from its top to the list and 30 the margin
    // below, which leaves 564. The first two repeat the numbers given to section and scroll, so
    // change them together.
    const float listHeight = 810 - 216 - 30;
    // 100 lines of 36.4 plus 24 make 3664. The text below gets 3640 of it and starts 12 down, so
    // 12 are left free at either end.
    const float contentHeight = kBoardEntries * kListLine + 24;
    ScrollRect* s = scroll(p, "List", {0, -216}, {kInner, listHeight}, contentHeight);
    data->scrollRect = s;
    // If the scroll view has no content object, txtRanking stays unset and LoadRanking skips
    // writing the list.
    GameObject* content = s->content ? s->content->gameObject() : nullptr;
    if (content) {
        Text* list =
            scenekit::text(content, "RankingText", {0.5f, 1}, {0.5f, 1}, {0, -12},
                           {kInner - 40, contentHeight - 24}, "", kListFont, kInk, TextAnchor::UpperLeft);
        list->richText = false;
        data->txtRanking = list;
    }
    // The click handler may outlive the component, so it holds a Ref and tests it instead of
    // keeping the raw pointer.
    Ref<Services::SampleRankingData> d(data);
    scenekit::onClick(send, [d] {
        if (d) d->OnSend();
    });
    return data;
}

void buildSampleRanking() {
    const Lang L = sceneLanguage();
    GameObject* canvas = dressScene(3, {0.06f, 0.10f, 0.17f, 1}, {0.012f, 0.018f, 0.035f, 1},
                                    {{3, {-7.9f, 4.1f, 5}, 0.6f, 0},
                                     {5, {7.9f, 4.1f, 5}, 0.6f, 0},
                                     {4, {-8.1f, -4.2f, 5}, 0.55f, 45},
                                     {6, {8.1f, -4.2f, 5}, 0.55f, 0},
                                     {9, {0, -0.4f, 8}, 5.2f, 0}});
    heading(canvas, "サンプルランキング", "Sample ranking", "ログイン・表示名・スコア送信の確認用の画面です",
            "A test screen for the login, the display name and sending scores");

    GameObject* sampleOb = World::get().create("SampleRanking");
    GameObject* loginOb = World::get().create("PlayFabLogin");
    auto* login = loginOb->AddComponent<Services::PlayFabLogin>();

    // The player: id and device identity, the display name and its edit.
    GameObject* player = section(canvas, "PlayerPanel", {-630, 135}, {kColumn, 360}, "プレイヤー", "Player");
    Text* header = scenekit::text(player, "HeaderID", {0, 1}, {0, 1}, {36, -80}, {kInner, 84},
                                  L("ログイン中…", "Logging in..."), 26, kAccent, TextAnchor::UpperLeft);
    label(player, "NameLabel", {0, 1}, {0, 1}, {36, -184}, {130, 60}, "表示名", "Name", 28, kInkDim,
          TextAnchor::MiddleLeft);
    Text* name = scenekit::text(player, "DisplayName", {0, 1}, {0, 1}, {170, -184}, {220, 60}, "", 30, kInk,
                                TextAnchor::MiddleLeft);
    name->wrap = false;
    name->shrinkToFit = true;
    GameObject* edit =
        button(player, "EditButton", {1, 1}, {1, 1}, {-36, -184}, {150, 60}, "変更", "Edit", 28);

    GameObject* nameEdit = scenekit::node(player, "NameEdit", {0.5f, 1}, {0.5f, 1}, {0, -254}, {kInner, 60});
    InputField* nameInput = field(nameEdit, "NameInput", L("新しい表示名", "New display name"), {0, 0.5f},
                                  {0, 0.5f}, {0, 0}, {370, 60});
    nameInput->characterLimit = 25;
    GameObject* nameSend =
        button(nameEdit, "NameSendButton", {1, 0.5f}, {1, 0.5f}, {0, 0}, {150, 60}, "送信", "Send", 28);
    Text* nameMessage = scenekit::text(player, "NameMessage", {0.5f, 1}, {0.5f, 1}, {0, -318}, {kInner, 36},
                                       "", 22, kBad, TextAnchor::MiddleLeft);

    // A ranking view of a sample board of its own, which the test score goes through.
    GameObject* viewPanel =
        section(canvas, "RankingViewPanel", {-630, -275}, {kColumn, 420}, "ランキングビュー", "Ranking view");
    GameObject* viewOb =
        scenekit::node(viewPanel, "RankingView", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kColumn, 420});
    auto* view = viewOb->AddComponent<Services::UI::RankingView>();
    view->rankingName = "SampleRankingView";
    view->rankingDataSize = kViewRows;
    view->formatScore = L("テストスコア {0}", "Test score {0}");
    view->txtScore = scenekit::text(viewOb, "MyScore", {0.5f, 1}, {0.5f, 1}, {0, -80}, {kInner, 40}, "", 26,
                                    kAccent, TextAnchor::MiddleLeft);
    view->txtStatus = scenekit::text(viewOb, "Status", {0.5f, 1}, {0.5f, 1}, {0, -80}, {kInner, 40}, "", 22,
                                     kBad, TextAnchor::MiddleRight);
    view->scrollRect =
        scroll(viewOb, "Rows", {0, -130}, {kInner, kViewRows * kRowHeight + 12}, kViewRows * kRowHeight);
    view->prefabRankingData = Resources::Load("RankingViewData");

    Services::SampleRankingData* boardA =
        board(canvas, "BoardA", 0, "SampleBoardA", "サンプルボード A", "Sample board A");
    Services::SampleRankingData* boardB =
        board(canvas, "BoardB", 630, "SampleBoardB", "サンプルボード B", "Sample board B");
    boardA->rankingView = view;
    boardB->rankingView = view;

    auto* sample = sampleOb->AddComponent<Services::SampleRanking>();
    sample->playFabLogin = login;
    sample->txtHeaderID = header;
    sample->txtDisplayName = name;
    sample->rankings = {boardA, boardB};
    sample->goNameEdit = nameEdit;
    sample->txtInputDisplayName = nameInput;
    sample->rankingView = view;
    sample->txtMessage = nameMessage;

    Ref<Services::SampleRanking> s(sample);
    scenekit::onClick(edit, [s] {
        if (s) s->OnEdit();
    });
    scenekit::onClick(nameSend, [s] {
        if (s) s->OnNameEditSend();
    });
}

// The quick start's settings on the screen: the login id, and the backend title once the login
// has filled it in.
class QuickStartInfo : public ComponentT<QuickStartInfo> {
public:
    Ref<Text> title;
    void Update() override {
        // Read anew on each update, because the label was filled with the title as it stood when
        // the scene was built and the login may set it later.
        if (Text* t = title.get()) t->text = GameBackend::get().title();
    }
};

void buildQuickStart() {
    GameObject* canvas = dressScene(1, {0.08f, 0.09f, 0.17f, 1}, {0.014f, 0.014f, 0.03f, 1},
                                    {{3, {-6.4f, 2.2f, 5}, 1.1f, 0},
                                     {4, {6.4f, 2.2f, 5}, 1.0f, 45},
                                     {5, {-6.2f, -2.8f, 5}, 0.9f, 0},
                                     {8, {6.2f, -2.8f, 5}, 0.9f, 0},
                                     {12, {0, -0.3f, 8}, 4.6f, 0}});
    heading(canvas, "クイックスタート", "Quick start", "ゲームバックエンドへの最初の接続",
            "The first call to the game backend");

    GameObject* p = section(canvas, "QuickStartPanel", {0, -60}, {1000, 360}, "ログイン", "Login");
    // Adds a caption at the left and its value at x 360, both at height y, and returns the value's
    // text so that the caller can keep updating it. It captures by reference and is therefore
    // called only within this function.
    auto row = [&](const std::string& name, float y, const char* ja, const char* en,
                   const std::string& value) {
        label(p, name + "Label", {0, 1}, {0, 1}, {50, y}, {300, 60}, ja, en, 30, kInkDim,
              TextAnchor::MiddleLeft);
        Text* v = scenekit::text(p, name, {0, 1}, {0, 1}, {360, y}, {590, 60}, value, 30, kInk,
                                 TextAnchor::MiddleLeft);
        // Values come from the settings and the backend, so they are drawn literally and kept on
        // one line.
        v->richText = false;
        v->wrap = false;
        return v;
    };
    const ServiceSettings& settings = ServiceSettings::get();
    row("LoginId", -100, "ログインID", "Login id", settings.quickStartLoginId);
    // Kept, unlike the login id's text, because QuickStartInfo goes on refreshing it.
    Text* title = row("Title", -180, "タイトル", "Title", GameBackend::get().title());
    scenekit::image(p, "Rule", {0.5f, 1}, {0.5f, 1}, {0, -262}, {900, 1}, {1, 1, 1, 0.12f});
    label(p, "Note", {0.5f, 1}, {0.5f, 1}, {0, -286}, {900, 50},
          "起動時に一度だけログインし、結果はログに書き出されます",
          "It logs in once as it starts; the result is written to the log", 26, kInkDim,
          TextAnchor::UpperCenter);

    World::get().create("QuickStartInfo")->AddComponent<QuickStartInfo>()->title = title;
    // The leading :: picks the PlayFabLogin of the global namespace. The sample ranking screen
    // uses a different class, Services::PlayFabLogin.
    World::get().create("PlayFabLogin")->AddComponent<::PlayFabLogin>();
}

}  // namespace

// Hands over the two builders under their scene names without calling them here. The builders live
// in the unnamed namespace, so this function is the way to reach them from outside.
void registerSampleScenes() {
    World::get().registerScene("SampleRanking", buildSampleRanking);
    World::get().registerScene("QuickStart", buildQuickStart);
}
