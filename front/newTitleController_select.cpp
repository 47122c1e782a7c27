// Stage select: the carousel of song cards on the octagon, entering and leaving it.
// Not built yet: the title's start button does nothing so far.
#include "newTitleController.h"

using namespace engine;

Vec2 newTitleController::calc_angle(int) const {
    return {};
}
float newTitleController::angle(int) const {
    return 0;
}
int newTitleController::get_octagon_point(int num) const {
    return ((num % 8) + 8) % 8;
}
float newTitleController::calc_y(int) const {
    return 0;
}
float newTitleController::calc_size(int) const {
    return 0;
}
Color newTitleController::calc_color(Color c, int) const {
    return c;
}
GameObject* newTitleController::make_song_selection(int, int) {
    return nullptr;
}
void newTitleController::Display_songs_first() {}
void newTitleController::push_right() {}
void newTitleController::push_left() {}
void newTitleController::stage_up() {}
void newTitleController::stage_lower() {}
std::string newTitleController::make詳細(const SongDate&) const {
    return {};
}
std::string newTitleController::make進行度(const SongDate&, ui::Text*) const {
    return {};
}
void newTitleController::GameStart(bool) {}
void newTitleController::SelectEnd() {}
