// The fixed texts of a scene in both languages. A text object carries one string per language
// (indexed by the saved "LangNum": 0 Japanese, 1 English) and, if it should show in one language
// only, one visibility flag per language. The current language is applied when the object wakes
// and again on change_it(). An empty Japanese entry stands for the text the widget was built
// with, so scene code writes the Japanese text into the widget and only the English one here.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

class LanguageChange : public engine::ComponentT<LanguageChange> {
public:
    LanguageChange() = default;
    explicit LanguageChange(std::vector<std::string> texts, std::vector<bool> shown = {})
        : text(std::move(texts)), 存在flag(std::move(shown)) {}

    std::vector<std::string> text;  // one per language; text[0] may be left empty
    std::vector<bool> 存在flag;     // shown in each language; empty leaves visibility alone

    void Awake() override;
    // Writes the current language's text (an empty entry empties the widget) and visibility.
    void change_it();
    // Writes the current language's text only: for an object hidden at a switch, so that it
    // shows in that language when it is shown again. Its visibility stays as it is.
    void change_text();

private:
    void writeText(int pos);
    void applyVisibility(int pos);
};

// Puts a LanguageChange on a text object whose widget already holds the Japanese text.
LanguageChange* addLanguageChange(engine::GameObject& textObject, const std::string& english,
                                  std::vector<bool> shown = {});
// For an object that is shown in one language only (and has no text of its own to switch).
LanguageChange* showOnlyIn(engine::GameObject& object, int langNum);
