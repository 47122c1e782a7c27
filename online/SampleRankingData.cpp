/*
 * Turns a typed text into a score for one ranking board and shows that board as a plain text list.
 * OnSend checks the text with parseScore, hands a valid score to PlayFabRanking and calls
 * LoadRanking from the send's callback, so the list is asked for after the send rather than beside
 * it. Both callbacks hold a Ref to the component and test it first, since the object can be gone
 * when an answer arrives.
 */
#include "online/SampleRankingData.h"

#include <charconv>

#include "SaveKeys.h"
#include "engine/Log.h"
#include "online/PlayFabRanking.h"

namespace mezlib::Services {

using namespace engine;

namespace {

// The whole text as a 32-bit integer: digits with an optional minus sign, blanks around them
// allowed. Anything else ("12a", "1.5", "") is refused with the reason.
bool parseScore(const std::string& text, int& out, std::string& why) {
    // The two bounds skip the blanks at both ends: for " 42 " b is 1 and e is 2, so from_chars
    // sees just the two digits. If the text is empty or all blanks, first equals last and the
    // empty range is refused below as not a whole number.
    const size_t b = text.find_first_not_of(" \t");
    const size_t e = text.find_last_not_of(" \t");
    const char* first = b == std::string::npos ? text.data() : text.data() + b;
    const char* last = b == std::string::npos ? first : text.data() + e + 1;
    const auto [end, ec] = std::from_chars(first, last, out);
    if (ec == std::errc::result_out_of_range) {
        why = "the score \"" + text + "\" is out of range";
        return false;
    }
    // from_chars stops at the first character it cannot use. For "12a" it stores 12 and stops at
    // the "a", so the comparison with last is what refuses the text; out may then hold a partial
    // value.
    if (ec != std::errc() || end != last) {
        why = "the score \"" + text + "\" is not a whole number";
        return false;
    }
    return true;
}

}  // namespace

void SampleRankingData::LoadRanking() {
    Ref<SampleRankingData> self(this);
    PlayFabRanking::GetRankingData(
        rankingName,
        [self](const std::vector<PlayFabRanking::RankingData>& list) {
            if (!self) return;
            std::string s;
            for (const auto& r : list)
                s += std::to_string(r.rank) + "位 " + r.displayName + " " + std::to_string(r.score) + "\n";
            if (ui::Text* t = self->txtRanking.get()) {
                // Names are the players' own text: drawn as they are, never read as markup.
                t->richText = false;
                t->text = s;
            }
            if (ui::ScrollRect* scroll = self->scrollRect.get()) scroll->setVerticalNormalizedPosition(1);
        },
        1, 100);
}

void SampleRankingData::OnSend() {
    const std::string typed = txtScore ? txtScore->text() : std::string();
    int score = 0;
    std::string why;
    if (!parseScore(typed, score, why)) {
        Debug::LogError(why);
        showMessage("スコアは整数で入力してください", "Type the score as a whole number.");
        return;
    }
    // Clears the refusal an earlier try may have left on the screen.
    showMessage("", "");
    Ref<SampleRankingData> self(this);
    PlayFabRanking::SendPlayScore(rankingName, score, [self] {
        if (self) self->LoadRanking();
    });
}

void SampleRankingData::showMessage(const char* ja, const char* en) {
    // Language number 1 picks English; any other value falls to Japanese.
    if (ui::Text* t = txtMessage.get()) t->text = SaveKeys::load(SaveKeys::LangNum) == 1 ? en : ja;
}

}  // namespace mezlib::Services
