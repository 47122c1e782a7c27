// The common dressing of the settings scenes: the camera, a dark background with palette
// polygons drifting behind the panels, the screen canvas, headings and section panels.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "play/scenes/SceneKit.h"

namespace front {

// Colours of the settings screens: bright thin lines on dark flat panels.
constexpr engine::Color kInk{0.92f, 0.96f, 1.0f, 1};
constexpr engine::Color kInkDim{0.62f, 0.70f, 0.80f, 1};
constexpr engine::Color kAccent{0.55f, 0.88f, 1.0f, 1};
constexpr engine::Color kGood{0.45f, 0.72f, 1.0f, 1};
constexpr engine::Color kBad{1.0f, 0.42f, 0.45f, 1};
constexpr engine::Color kPanel{0.05f, 0.06f, 0.09f, 0.92f};
constexpr engine::Color kPanelBorder{0.55f, 0.85f, 1.0f, 0.45f};

// Japanese or English by "LangNum", for texts that code builds (dropdown entries).
struct Lang {
    bool en;
    std::string operator()(const char* ja, const char* eng) const { return en ? eng : ja; }
};
Lang sceneLanguage();

// The fixed texts: built in Japanese, with the English twin on the text's LanguageChange, so they
// show in the saved language when the scene opens.
engine::ui::Text* label(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size, const std::string& ja,
                        const std::string& en, float fontSize, engine::Color c, engine::ui::TextAnchor align);
// A button whose label follows the language and the button's pressed colour.
engine::GameObject* button(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size, const std::string& ja,
                           const std::string& en, float fontSize);
engine::GameObject* toggle(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size, const std::string& ja,
                           const std::string& en, float fontSize);
// The label object of a button or toggle (its first text below it).
engine::GameObject* labelOf(engine::GameObject* widget);

// One polygon of the dressing: vertex count, centre, radius, turn in degrees.
struct Polygon {
    int vertices;
    engine::Vec3 centre;
    float radius;
    float angle;
};

// Camera, background (two colours of one of the six looks) and the polygons in their palette
// colours; returns the screen canvas (1920x1080 reference) for the scene's panels.
engine::GameObject* dressScene(int backgroundStyle, engine::Color lit, engine::Color deep,
                               const std::vector<Polygon>& polygons);

// A regular polygon outline in its palette colour, slowly turning.
engine::GameObject* palettePolygon(const Polygon& p, float alpha = 0.55f);

// A small polygon in the margins of a scene whose screen canvas scales with both the width and
// the height of the window (the boot scenes). On a window taller than 16:9 (a portrait one) its
// buttons and texts reach beyond the camera's 16:9 band: the polygon moves up or down (away from
// the middle) by the room the window adds above and below that band, so it stands in that room
// and not under them. (The scenes dressed by dressScene fit their canvas to the same band as
// the camera: their polygons keep their places.)
class MarginPolygon : public engine::ComponentT<MarginPolygon> {
public:
    void Awake() override { home_ = gameObject()->transform().position(); }
    void Start() override { place(); }
    void Update() override { place(); }

private:
    void place();
    engine::Vec3 home_;
};

// A heading at the top of the screen with a thin rule and a line under it, in both languages.
void heading(engine::GameObject* canvas, const std::string& titleJa, const std::string& titleEn,
             const std::string& subtitleJa, const std::string& subtitleEn);

// A flat panel with a thin border and, unless empty, a caption along its top.
engine::GameObject* section(engine::GameObject* canvas, const std::string& name, engine::Vec2 pos,
                            engine::Vec2 size, const std::string& captionJa = "",
                            const std::string& captionEn = "");

}  // namespace front
