// The screenshot share of the end screens: at the end of the frame the screen is captured as a
// JPEG and uploaded to the image host; the link from its answer goes after the text, and the
// social network's web share page opens in the browser with the text and the hashtags, each
// encoded once. Without a share page configured the player is told that sharing is not set up.
#pragma once

#include <optional>
#include <string>

#include "HandOffs.h"
#include "engine/GameObject.h"

class ScreenshotShare : public engine::ComponentT<ScreenshotShare, ScreenshotShareLink> {
public:
    std::string sharePageHost;  // e.g. "https://twitter.com"
    std::string imageHost;      // e.g. "https://api.imgur.com"
    std::string clientId;       // the image host's client id (a secret: never logged)

    ScreenshotShare();

    void Share(const std::string& text) override;

    // The link in the image host's XML answer: the element "link" inside "data", without its
    // last four characters; nullopt when there is none (or it is too short to cut).
    static std::optional<std::string> linkFromAnswer(const std::string& xml);
    // The share page address for a finished text.
    std::string shareUrl(const std::string& text) const;

private:
    void upload(std::string text, std::string jpeg);
    void open(const std::string& text);
};
