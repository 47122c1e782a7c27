// The templates the shapes of the game scene are made from, and the sound loader's: built in code
// once per world by registerShapeTemplates(), found by these names with Resources::Load.
#pragma once

namespace ShapeTemplates {
inline constexpr const char* kShape = "Shape";            // a shape: line, audio source, CreateShape (tag "Line")
inline constexpr const char* kHero = "Hero";              // a marker: bright dot with a core (tag "hero")
inline constexpr const char* kRest = "Rest";              // a rest marker (tag "rest")
inline constexpr const char* kKeyLabel = "KeyLabel";      // a key label text (tag "Key")
inline constexpr const char* kOx = "ox";                  // a judgement mark text
inline constexpr const char* kGridEffect = "GridEffect";  // a mobile-mode tap column (tag "GridEffect")
inline constexpr const char* kGridLine = "GridLine";      // a tap-column divider (tag "GridLine")
inline constexpr const char* kOneShot = "OneShot";        // a sound voice (tag "OneShot")
inline constexpr const char* kSELoader = "SELoader";      // the sound loader with the clip tables (tag "SE")
}  // namespace ShapeTemplates

// Registers every template above with the world.
void registerShapeTemplates();
