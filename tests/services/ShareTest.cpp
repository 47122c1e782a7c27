// The screenshot share: capture, upload to the image host, the link from its answer, and the
// share page with its text and hashtags encoded once.
#include <gtest/gtest.h>

#include "GameController.h"
#include "ScreenshotShare.h"
#include "SaveKeys.h"
#include "StandIns.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/ScreenNotice.h"
#include "support/Harness.h"

namespace {

const std::string kAnswer =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<data type=\"array\" success=\"1\" status=\"200\"><id>AbCdEf1</id>"
    "<link>https://i.example/AbCdEf1.jpg</link></data>";

class ShareTest : public ::testing::Test {
protected:
    harness::Harness h;
    RecordingHttp http;
    RecordingPlatform platform;
    ScreenshotShare* share = nullptr;
    void SetUp() override {
        share = engine::World::get().create("TweetManager")->AddComponent<ScreenshotShare>();
        share->sharePageHost = "https://social.example";
        share->imageHost = "https://img.example";
        share->clientId = "client-123";
    }
    // What the drawing backend does at the end of the frame.
    static void serveCapture(std::vector<uint8_t> jpeg) {
        // Takes the queued captures and completes them at once, so whatever the share does with
        // the image has happened when this returns. With nothing queued it does nothing.
        for (auto& q : engine::ScreenCapture::take()) {
            EXPECT_EQ(q.format, engine::ScreenCapture::Format::JPEG);
            q.done(jpeg);
        }
    }
    // The text and hashtags of the page opened last.
    std::pair<std::string, std::string> openedQuery() const {
        // Needs at least one opened page, because back() on an empty vector is undefined.
        const std::string& url = platform.opened.back();
        const std::string prefix = "https://social.example/intent/tweet?text=";
        EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
        size_t tags = url.find("&hashtags=");
        EXPECT_NE(tags, std::string::npos);
        // "&hashtags=" is ten characters long. The text comes back decoded but the hashtags raw,
        // so callers decode those themselves.
        return {urlDecode(url.substr(prefix.size(), tags - prefix.size())), url.substr(tags + 10)};
    }
};

// The cut takes ".jpg" off the link. A link of exactly four characters leaves nothing and one of
// two characters is too short, and both must give no link rather than an empty or broken one.
TEST_F(ShareTest, LinkIsReadFromTheAnswerWithoutItsLastFourCharacters) {
    EXPECT_EQ(ScreenshotShare::linkFromAnswer(kAnswer), "https://i.example/AbCdEf1");
    EXPECT_EQ(ScreenshotShare::linkFromAnswer("<data><link>.jpg</link></data>"), std::nullopt) << "nothing left";
    EXPECT_EQ(ScreenshotShare::linkFromAnswer("<data><link>ab</link></data>"), std::nullopt) << "shorter than the cut";
    EXPECT_EQ(ScreenshotShare::linkFromAnswer("<link>https://x.example/a.jpg</link>"), std::nullopt) << "not in data";
    EXPECT_EQ(ScreenshotShare::linkFromAnswer("<html>503</html>"), std::nullopt);
}

TEST_F(ShareTest, UploadsTheCaptureAndOpensTheSharePage) {
    share->Share("Score\n12 measures");
    EXPECT_TRUE(http.requests.empty()) << "waits for the end of the frame";
    serveCapture({0xFF, 0xD8, 0xFF, 0xD9});
    ASSERT_EQ(http.requests.size(), 1u);
    const engine::HttpRequest& r = http.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://img.example/3/image.xml");
    // The four bytes FF D8 FF D9 give "/9j/2Q==" in base64. The slashes and the padding are
    // characters a form body has to encode, so this also checks that the image survives the form.
    EXPECT_EQ(formFields(r.body),
              (std::vector<std::pair<std::string, std::string>>{{"image", "/9j/2Q=="}, {"type", "base64"}}));
    ASSERT_NE(http.header(r, "AUTHORIZATION"), nullptr);
    EXPECT_EQ(*http.header(r, "AUTHORIZATION"), "Client-ID client-123");
    EXPECT_TRUE(platform.opened.empty());
    http.answer(200, kAnswer);
    // The answer is only queued by answer(); the frame delivers it, and the page opens then.
    h.frame();
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(openedQuery().first, "Score\n12 measures https://i.example/AbCdEf1");
    // The line break must appear as %0A. Encoding the text a second time would make it %250A.
    EXPECT_NE(platform.opened[0].find("Score%0A12%20measures%20https%3A%2F%2Fi.example"), std::string::npos)
        << "line breaks encoded once: " << platform.opened[0];
    EXPECT_FALSE(h.logged("client-123")) << "the client id is a secret";
}

// The blank that separates text and link stays when there is no link, so "text" becomes "text "
// and the page still opens.
TEST_F(ShareTest, FailedUploadSharesTheTextWithABlank) {
    share->Share("text");
    serveCapture({1, 2, 3});
    http.answer(0, "", "timeout");
    h.frame();
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(openedQuery().first, "text ");
    EXPECT_TRUE(h.logged("the screenshot upload failed"));
}

TEST_F(ShareTest, TitlesWithReservedCharactersAndJapaneseStayIntact) {
    struct Case {
        std::string text;
        std::vector<std::string> tags;
    };
    // Each case holds characters with a meaning of their own in a URL: & would start a new field,
    // # would cut off the rest, % would begin an escape and + would be read as a blank. The
    // Japanese text adds multi-byte characters and a line break.
    const std::vector<Case> cases = {
        {"Rock & Roll #1 at 100% speed", {"Rock_&_Roll", "100%"}},
        {"あなたは2:3:4:5:6のポリリズムを\n最後のポリリズム 2:3", {"ポリリズム", "Gyrelune"}},
        {"a+b=c?d", {"a+b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        share->hashtags = c.tags;
        // Without an image host there is no answer to wait for, so the page is already open when
        // serveCapture returns and no frame is needed.
        share->imageHost.clear();  // no upload: the text and a blank
        share->Share(c.text);
        serveCapture({});
        auto [text, tags] = openedQuery();
        EXPECT_EQ(text, c.text + " ");
        std::string joined;
        // The tags are expected joined by commas, so the first case gives "Rock_&_Roll,100%".
        for (const std::string& t : c.tags) joined += (joined.empty() ? "" : ",") + t;
        EXPECT_EQ(urlDecode(tags), joined);
        EXPECT_EQ(platform.opened.back().find('#'), std::string::npos);
        EXPECT_EQ(std::count(platform.opened.back().begin(), platform.opened.back().end(), '&'), 1)
            << "only the separator before the hashtags";
    }
}

TEST_F(ShareTest, WithoutSharePageThePlayerIsToldAndNothingOpens) {
    // Both languages are tried, because the notice is the only sign the player gets that nothing
    // was shared.
    for (int lang : {0, 1}) {
        SaveKeys::save(SaveKeys::LangNum, lang);
        share->sharePageHost.clear();
        share->Share("text");
        EXPECT_TRUE(engine::ScreenCapture::take().empty()) << "nothing captured";
        ASSERT_NE(engine::ui::ScreenNotice::current(), nullptr);
        EXPECT_EQ(engine::ui::ScreenNotice::current()->text(),
                  lang == 1 ? "Sharing is not set up in this build." : "この環境ではシェアが設定されていません。");
    }
    h.advance(1);
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(ShareTest, ShareObjectGoneBeforeTheAnswerOpensNothing) {
    share->Share("text");
    serveCapture({1, 2, 3});
    // The upload is under way at this point and its callback is still waiting. It runs in the next
    // frame and has to notice that its component is gone. From here on share dangles and must not
    // be used.
    engine::World::get().destroyImmediate(share->gameObject());
    http.answer(200, kAnswer);
    h.frame();
    EXPECT_TRUE(platform.opened.empty());
}

}  // namespace

namespace {

// The share button of a game-over screen, through the real game scene.
TEST(ShareFromTheGame, ShareButtonOpensThePageWithTheResultInBothLanguages) {
    for (int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        // Built anew for each language, so no save, scene or opened page carries over. The
        // language is saved before the scene opens.
        harness::Harness h;
        RecordingHttp http;
        RecordingPlatform platform;
        SaveKeys::save(SaveKeys::LangNum, lang);
        SaveKeys::save(SaveKeys::SongDateNum, 1);
        SaveKeys::save(SaveKeys::isはじめから, true);
        h.open("Game");
        engine::GameObject* gcOb = engine::FindWithTag("GameController");
        auto* gc = gcOb->GetComponent<GameController>();
        auto* share = gc->TweetManagerOb->GetComponent<ScreenshotShare>();
        ASSERT_NE(share, nullptr) << "the game scene carries the share component";
        share->sharePageHost = "https://social.example";
        share->imageHost.clear();
        // This 9 is what the English text must report as "9 measures".
        gc->Total_BeatCnt = 9;
        gc->tweet();
        for (auto& q : engine::ScreenCapture::take()) q.done({});
        ASSERT_EQ(platform.opened.size(), 1u);
        const std::string& url = platform.opened[0];
        // The Japanese pattern covers just the encoded line break and the first character after
        // it.
        const std::string measures = lang == 1 ? "%0AThe%20high%20score%20is%209%20measures." : "%0A%E3%83%8F";
        EXPECT_NE(url.find(measures), std::string::npos) << url;
        // A break already written as %0a in the text would turn into %250a when encoded, and would
        // stay %0a if left alone. Neither may appear.
        EXPECT_EQ(url.find("%250a"), std::string::npos) << "no doubly encoded breaks";
        EXPECT_EQ(url.find("%0a"), std::string::npos);
    }
}

}  // namespace
