/*
 * Opens a web share page with a text, hashtags and, where possible, a link to a fresh screenshot.
 * Share requests the capture, its callback passes the JPEG to upload, and the upload's answer
 * leads to open, which builds the address and hands it to the platform. Once a capture has been
 * delivered, a missing image host, an empty picture or a failed upload costs the link but not the
 * share. The callbacks give up if the component is gone.
 */
#include "ScreenshotShare.h"

#include "Crypto.h"
#include "SaveKeys.h"
#include "engine/Camera.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/ServiceSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/ScreenNotice.h"

using namespace engine;

namespace {
constexpr size_t kLinkCut = 4;
}  // namespace

ScreenshotShare::ScreenshotShare() {
    const ServiceSettings& s = ServiceSettings::get();
    sharePageHost = s.sharePageHost;
    imageHost = s.imageHost;
    clientId = s.imageClientId;
}

// A plain text search, not an XML parse. "<data" is matched without its closing bracket so that
// attributes may follow, and the link is looked for after it. For "<data><link>abcdefgh</link>"
// the text is eight characters long and "abcd" is returned.
std::optional<std::string> ScreenshotShare::linkFromAnswer(const std::string& xml) {
    size_t data = xml.find("<data");
    if (data == std::string::npos) return std::nullopt;
    size_t open = xml.find("<link>", data);
    if (open == std::string::npos) return std::nullopt;
    // Steps over the six characters of "<link>" to the start of its text.
    open += 6;
    size_t close = xml.find("</link>", open);
    // A text of four characters or fewer would leave nothing after the cut, so it counts as no
    // link.
    if (close == std::string::npos || close - open <= kLinkCut) return std::nullopt;
    return xml.substr(open, close - open - kLinkCut);
}

std::string ScreenshotShare::shareUrl(const std::string& text) const {
    std::string tags;
    for (const std::string& tag : hashtags) {
        if (!tags.empty()) tags += ',';
        tags += urlEncode(tag);
    }
    // The commas between the tags stay as they are, because urlEncode is applied to the single
    // tags and not to the joined list.
    return sharePageHost + "/intent/tweet?text=" + urlEncode(text) + "&hashtags=" + tags;
}

void ScreenshotShare::Share(const std::string& text) {
    // Tested before the capture, so no picture is taken or uploaded when there is no page to open.
    if (sharePageHost.empty()) {
        const bool en = SaveKeys::load(SaveKeys::LangNum) == 1;
        engine::ui::ScreenNotice::show(en ? "Sharing is not set up in this build." : "この環境ではシェアが設定されていません。");
        Debug::Log("share: no share page is set (GYRELUNE_SHARE_PAGE_HOST); nothing is opened");
        return;
    }
    Ref<ScreenshotShare> self(this);
    ScreenCapture::request(ScreenCapture::Format::JPEG, [self, text](std::vector<uint8_t> jpeg) {
        if (!self) return;
        self->upload(text, std::string(jpeg.begin(), jpeg.end()));
    });
}

void ScreenshotShare::upload(std::string text, std::string jpeg) {
    if (imageHost.empty() || clientId.empty() || jpeg.empty()) {
        open(text + " ");
        return;
    }
    HttpRequest req;
    req.method = "POST";
    req.url = imageHost + "/3/image.xml";
    req.contentType = "application/x-www-form-urlencoded";
    req.body = formEncode({{"image", crypto::base64Encode(jpeg)}, {"type", "base64"}});
    req.headers = {{"AUTHORIZATION", "Client-ID " + clientId}};
    Ref<ScreenshotShare> self(this);
    HttpClient::get().send(std::move(req), [self, text](const HttpResponse& r) {
        if (!self) return;
        // An answer without a usable link is treated like a failed request: both leave link empty,
        // log the warning and still open the page with the text alone.
        std::optional<std::string> link = r.ok() ? linkFromAnswer(r.body) : std::nullopt;
        if (!link)
            Debug::LogWarning("share: the screenshot upload failed (" +
                              (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error) + ")");
        self->open(text + " " + link.value_or(""));
    });
}

void ScreenshotShare::open(const std::string& text) { Platform::get().openURL(shareUrl(text)); }
