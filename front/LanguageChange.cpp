#include "LanguageChange.h"

#include "data/SaveKeys.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"

using engine::ui::Text;

void LanguageChange::Awake() {
    const int pos = SaveKeys::load(SaveKeys::LangNum);
    // An empty Japanese entry takes the text the scene gave the widget; with several text
    // components the last one's text is the one kept.
    if (!text.empty() && text[0].empty())
        for (Text* t : gameObject()->GetComponents<Text>()) text[0] = t->text;
    // In Japanese with nothing to write (no text of its own either) the widget is left alone.
    if (!text.empty() && (pos != 0 || !text[0].empty())) writeText(pos);
    applyVisibility(pos);
}

void LanguageChange::change_it() {
    const int pos = SaveKeys::load(SaveKeys::LangNum);
    if (!text.empty()) writeText(pos);
    applyVisibility(pos);
}

void LanguageChange::change_text() {
    if (!text.empty()) writeText(SaveKeys::load(SaveKeys::LangNum));
}

void LanguageChange::writeText(int pos) {
    if (pos < 0 || pos >= static_cast<int>(text.size())) {
        // A damaged "LangNum" or a text missing from the scene: the widget keeps what it shows.
        engine::Debug::LogWarning("no text for language " + std::to_string(pos) + " on \"" +
                                  gameObject()->name + "\"");
        return;
    }
    for (Text* t : gameObject()->GetComponents<Text>()) t->text = text[static_cast<size_t>(pos)];
}

void LanguageChange::applyVisibility(int pos) {
    if (pos >= 0 && pos < static_cast<int>(存在flag.size()))
        gameObject()->SetActive(存在flag[static_cast<size_t>(pos)]);
}

LanguageChange* addLanguageChange(engine::GameObject& textObject, const std::string& english,
                                  std::vector<bool> shown) {
    return textObject.AddComponent<LanguageChange>(std::vector<std::string>{"", english}, std::move(shown));
}

LanguageChange* showOnlyIn(engine::GameObject& object, int langNum) {
    return object.AddComponent<LanguageChange>(std::vector<std::string>{},
                                               std::vector<bool>{langNum == 0, langNum == 1});
}
