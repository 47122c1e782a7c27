// The training editor: five slots of shapes with their vertex counts, offbeat flags and drums,
// the training tempo, the metronome; the rest mode that marks rest vertices; and practise-now,
// which carries the polyrhythm of a song into the editor.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "CreateShape.h"
#include "DataBase.h"
#include "GameController.h"
#include "SELoader.h"
#include "SaveKeys.h"
#include "TrainingTempo.h"
#include "TrainingWidgets.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The position of a name is the drum index that the dropdowns show and SetDrum stores, so both
// lists must keep the same order. Shapes carry the index plus one: Ride has index 3 and becomes
// training_drum_num 4.
const std::array<std::string, 5> kDrumsJa{"スネア", "キック", "リムショット", "ライド", "ハイハット"};
const std::array<std::string, 5> kDrumsEn{"Snare", "Kick", "Rimshot", "Ride", "Hi-Hat"};

// An empty search text would match at every position and the loop would never end, hence the early
// return. The search resumes after the inserted text, so a replacement that contains the searched
// text is not replaced again.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// "3拍子" becomes "3" and "なし" becomes "none". An entry already converted contains neither word and
// comes back unchanged, so the same options can pass through here more than once.
std::string localised(std::string entry) {
    replaceAll(entry, "拍子", "");
    replaceAll(entry, "なし", "none");
    return entry;
}

// The row of a training slot: the object holding label, beat dropdown, offbeat toggle and drum
// dropdown as its children 0 to 3.
Transform* rowOf(GameObject* child) { return child ? child->transform().parent() : nullptr; }

// Gives null for a missing row as well as for a row with too few children, so it can be chained
// with rowOf without a check in between.
GameObject* rowChild(Transform* row, int i) {
    return row && row->childCount() > i ? row->child(i)->gameObject() : nullptr;
}

// The shapes of one training slot, in the order the tag search finds them.
std::vector<CreateShape*> shapesOfSlot(int slot) {
    // Slots count from 1 here, as in training_num, whereas set[] and the save entries count from
    // 0. Shapes of a song or of the calibration carry -1 and so match no slot.
    std::vector<CreateShape*> out;
    for (GameObject* line : FindGameObjectsWithTag("Line"))
        if (CreateShape* cs = line->GetComponent<CreateShape>(); cs && cs->training_num == slot) out.push_back(cs);
    return out;
}

}  // namespace

// ---- tempo list --------------------------------------------------------------------------

void GameController::set_BPMList() {
    const auto& tempi = TrainingTempo::list();
    // Entry i of the tempo list becomes entry i of both BPMList and BPMColorList, and SetTraining
    // adds the dropdown options in the same order. A dropdown value therefore serves directly as
    // an index into either list.
    for (int i = 0; i < static_cast<int>(tempi.size()); ++i) {
        const int t = tempi[i];
        if (i >= TrainingTempo::kQuickRunLength) {
            add_BPM(t, Color::white());
        } else if (t == 80) {
            add_BPM(t, {1, 28 / 255.0f, 0, 1});
            // This is the position of 80 in the list, not the tempo itself. It is set only when 80
            // lies within the first kQuickRunLength entries.
            BPM_default = i;
        } else {
            add_BPM(t, {1, 1, 136 / 255.0f, 1});
        }
    }
}

void GameController::add_BPM(int i, Color c) {
    BPMList.push_back(i);
    BPMColorList.push_back(c);
}

// ---- editor set-up -------------------------------------------------------------------------

void GameController::SetTraining() {
    const auto& drums = lang_num == 0 ? kDrumsJa : kDrumsEn;
    // A language other than 0 or 1 gets the error word in place of every drum name.
    auto drumName = [&](int i) { return lang_num == 0 || lang_num == 1 ? drums[i] : std::string("エラー"); };

    // 1. Drum names on every slot's drum dropdown, then on the metronome sound dropdown.
    for (int s = 0; s < 5; ++s) {
        GameObject* drumOb = rowChild(rowOf(widgets::objectOf(set[s])), 3);
        for (int i = 0; i < 5; ++i) widgets::addOptionOn(drumOb, drumName(i));
    }
    for (int i = 0; i < 5; ++i) widgets::addOption(metronome_sound_dropdown, drumName(i));
    for (int s = 0; s < 5; ++s)
        if (Dropdown* drum = widgets::dropdownOn(rowChild(rowOf(widgets::objectOf(set[s])), 3))) drum->refreshShownValue();
    widgets::refreshCaption(metronome_sound_dropdown);
    // 2.
    if (SaveKeys::load(SaveKeys::LangNum) != 0) {
        for (int i = 0; i < widgets::optionCount(metronome_sound_dropdown); ++i)
            widgets::setOption(metronome_sound_dropdown, i, localised(widgets::option(metronome_sound_dropdown, i)));
        widgets::refreshCaption(metronome_sound_dropdown);
    }
    // 3. The tempo list, and the tempo applied once a moment later even if the value is unchanged.
    for (int t : BPMList) widgets::addOption(BPM_dropdown, std::to_string(t));
    widgets::setDropdownValue(BPM_dropdown, TrainingTempo::savedIndex());
    {
        // The delayed call holds a Ref and tests it before use, because the controller may be gone
        // by the time the call runs.
        Ref<GameController> self(this);
        Tweens::delayedCall(0.0001f, [self] {
            if (self) self->change_nowBPM();
        });
    }
    // 4. Beat entries: none, then 2 to 31 vertices.
    for (int s = 0; s < 5; ++s) {
        widgets::addOption(set[s], "なし");
        // With "なし" at index 0, a count c sits at index c - 1: 2 vertices at index 1, 31 at index
        // 30. Step 7 relies on this when it turns a saved count into a dropdown value.
        for (int c = 2; c <= 31; ++c) widgets::addOption(set[s], std::to_string(c) + "拍子");
        widgets::setDropdownValue(set[s], 0);
        widgets::refreshCaption(set[s]);
    }
    // 5. A fresh editor shows slot 1 with the 2-vertex shape the stage builder makes for it.
    if (!SaveKeys::exists(SaveKeys::SetBeat, 0)) {
        Ref<GameController> self(this);
        Tweens::delayedCall(0.0001f, [self] {
            if (!self) return;
            widgets::setDropdownValue(self->set[0], 1);
            widgets::refreshCaption(self->set[0]);
        });
    }
    // Runs once before and once after the saved values are set. The second pass finds the option
    // texts already converted and just refreshes the captions.
    auto localiseBeats = [this] {
        if (SaveKeys::load(SaveKeys::LangNum) == 0) return;
        for (int s = 0; s < 5; ++s) {
            for (int i = 0; i < widgets::optionCount(set[s]); ++i)
                widgets::setOption(set[s], i, localised(widgets::option(set[s], i)));
            widgets::refreshCaption(set[s]);
        }
    };
    // 6.
    localiseBeats();
    // 7. The slots from the save file.
    for (int s = 0; s < 5; ++s) {
        // -1 marks an empty slot and is not a count, so it is kept away from the range check and
        // still means "none" below.
        int c = SaveKeys::load(SaveKeys::SetBeat, s);
        if (c != -1) c = SaveKeys::inRange(SaveKeys::SetBeat.name(s), c, SaveKeys::SetBeatRange);
        if (c == -1) {
            widgets::setDropdownValue(set[s], 0);
        } else {
            widgets::setDropdownValue(set[s], c - 1);
            widgets::setToggle(backbeatOb[s], SaveKeys::load(SaveKeys::SetBackBeat, s));
        }
    }
    // 8.
    set_training_text(SaveKeys::load(SaveKeys::isDrum));
    // 9. Drums: the saved ones, or the slot defaults (also after practise-now without drums).
    const bool savedDrums = SaveKeys::exists(SaveKeys::SetDrum, 0) &&
                            SaveKeys::load(SaveKeys::SetDrum, 0) != SaveKeys::kSetDrumUseSlotDefaults;
    // The entry of the first slot decides for all five. If it is missing or holds the marker for
    // slot defaults, each slot s gets drum s, and writing that back replaces the marker, so the
    // next set-up finds real drum indexes.
    for (int s = 0; s < 5; ++s) {
        GameObject* drumOb = rowChild(rowOf(widgets::objectOf(set[s])), 3);
        if (savedDrums) {
            const int v = SaveStore::get().load<int>(SaveKeys::SetDrum.name(s), SaveKeys::SetDrumEditorDefaults[s]);
            widgets::setDropdownValueOn(drumOb, v);
        } else {
            widgets::setDropdownValueOn(drumOb, s);
            SaveKeys::save(SaveKeys::SetDrum, s, s);
        }
    }
    // 10, 11.
    set_null_drum();
    localiseBeats();
    // 12.
    widgets::setDropdownValue(metronome_beat_dropdown, SaveKeys::load(SaveKeys::metronome_beat_dropdown_value));
    widgets::setDropdownValue(metronome_sound_dropdown, SaveKeys::load(SaveKeys::metronome_sound_dropdown_value));
    calc_LCM();
}

// BPM is a quarter of the listed tempo: choosing 80 sets BPM to 20 and saves 20 together with the
// index of the entry. GoNow練習 reverses this with BPM * 4. An index outside the list leaves both
// the tempo and the save file as they were.
void GameController::change_nowBPM() {
    const int v = widgets::dropdownValue(BPM_dropdown);
    if (v < 0 || v >= static_cast<int>(BPMList.size())) return;
    const float t = static_cast<float>(BPMList[v]);
    BPM = t * 0.25f;
    SaveKeys::save(SaveKeys::TrainingBPM, t * 0.25f);
    SaveKeys::save(SaveKeys::BPM_value, v);
}

void GameController::save_metronome() {
    SaveKeys::save(SaveKeys::metronome_beat_dropdown_value, widgets::dropdownValue(metronome_beat_dropdown));
    SaveKeys::save(SaveKeys::metronome_sound_dropdown_value, widgets::dropdownValue(metronome_sound_dropdown));
    calc_LCM();
}

// ---- slot handlers ---------------------------------------------------------------------------

void GameController::CreateTrainingShape(int order, Dropdown* drop) {
    // While the start-up counter is above zero the handler does nothing. Without this, a dropdown
    // value set during start-up could delete the saved rests of the slot and overwrite its
    // entries.
    if (起動したばっかりcount > 0) return;
    std::vector<CreateShape*> old = shapesOfSlot(order);
    if (!old.empty()) {
        CreateShape* last = old.back();
        // A rest list has one flag per vertex, so the list of the old shape does not fit a new
        // count and goes with the shape.
        SaveKeys::remove(SaveKeys::SetRest, order - 1);
        // The label is a separate object reached through the shape, so it goes first. Both are
        // destroyed immediately because set_all_training_pos counts the tagged shapes later in
        // this same call and must not find the old one.
        if (GameObject* label = last->KeyOb.get()) DestroyImmediate(label);
        DestroyImmediate(last->gameObject());
    }
    std::string entry = widgets::selectedOption(drop);
    replaceAll(entry, "拍子", "");
    // The count comes from the option text, not from its index: "5拍子" has been cut to "5" and
    // gives 5. Either word for none gives -1, the value that marks an empty slot in the save file.
    const int count = (entry == "なし" || entry == "none") ? -1 : ConvertNumber(entry);
    GameObject* dropOb = widgets::objectOf(drop);
    const bool backbeat = widgets::toggleOn(rowChild(rowOf(dropOb), 2));
    SaveKeys::save(SaveKeys::SetBeat, order - 1, count);
    SaveKeys::save(SaveKeys::SetBackBeat, order - 1, backbeat);
    if (count != -1) {
        const c_shape shape(count, backbeat);
        // Column 1 and drum -1 are provisional. set_all_training_pos assigns the real column and
        // key, and SetShapeOrder then takes the drum from the dropdown of the slot.
        MakeNewShape(count, 1, &shape, order, -1);
    }
    // Positions come before the order: this call brings stage_Size up to date, which SetGrid needs
    // inside SetShapeOrder, and sets the x values that decide between otherwise equal shapes.
    set_all_training_pos();
    SetShapeOrder();
}

// The shape gets the drum number v + 1 while the save file gets the plain index v; the stage
// builder adds the one again on loading. Choosing index 2 gives the shape 3 and saves 2.
void GameController::Change_Drum(int order, Dropdown* drop) {
    if (起動したばっかりcount > 0) return;
    const int v = widgets::dropdownValue(drop);
    std::vector<CreateShape*> shapes = shapesOfSlot(order);
    if (!shapes.empty()) shapes.back()->training_drum_num = v + 1;
    SaveKeys::save(SaveKeys::SetDrum, order - 1, v);
}

// The toggle finds its slot through the row: child 1 is the beat dropdown, whose set_number counts
// from 1. The shape is changed in place rather than rebuilt, so the saved rests are not removed as
// they are in CreateTrainingShape.
void GameController::CreateBackbeatShape(GameObject* toggleOb) {
    GameObject* beatOb = rowChild(rowOf(toggleOb), 1);
    BeatDropdown* beat = beatOb ? beatOb->GetComponent<BeatDropdown>() : nullptr;
    if (!beat) return;
    const int slot = beat->set_number;
    const bool on = widgets::toggleOn(toggleOb);
    for (CreateShape* cs : shapesOfSlot(slot)) {
        cs->isBackbeat = on;
        cs->recalc_shape_positions();
    }
    if (slot >= 1 && slot <= 5) SaveKeys::save(SaveKeys::SetBackBeat, slot - 1, on);
    SetShapeOrder();
}

void GameController::set_ドラム() {
    const bool on = widgets::toggleIsOn(ドラムToggle);
    SaveKeys::save(SaveKeys::isDrum, on);
    if (GameObject* se = FindWithTag("SE"))
        if (SELoader* loader = se->GetComponent<SELoader>()) loader->isDrum = on;
    set_training_text(on);
}

// The label and the drum dropdown of a row exclude each other. In a language other than 0 or 1 the
// label is shown with the text it already has.
void GameController::set_training_text(bool b) {
    for (int s = 0; s < 5; ++s) {
        Transform* row = rowOf(widgets::objectOf(set[s]));
        GameObject* label = rowChild(row, 0);
        GameObject* drum = rowChild(row, 3);
        if (b) {
            widgets::setActive(label, false);
            widgets::setActive(drum, true);
        } else {
            widgets::setActive(label, true);
            widgets::setActive(drum, false);
            if (lang_num == 0)
                widgets::setTextOn(label, std::to_string(s + 1) + "個め");
            else if (lang_num == 1)
                widgets::setTextOn(label, std::to_string(s + 1));
        }
    }
}

// Gives each empty slot the lowest drum index not yet taken, so that a shape added there starts
// with a drum of its own. If the first two slots hold drums 0 and 2, the other three get 1, 3 and
// 4. Filled slots are read from the dropdowns and empty ones from the save file, so the two must
// agree, as they do after step 7.
void GameController::set_null_drum() {
    std::array<bool, 5> used{};
    for (int s = 0; s < 5; ++s) {
        if (widgets::dropdownValue(set[s]) == 0) continue;
        const int v = widgets::dropdownValueOn(rowChild(rowOf(widgets::objectOf(set[s])), 3));
        if (v >= 0 && v < 5) used[v] = true;
    }
    for (int s = 0; s < 5; ++s) {
        if (SaveKeys::load(SaveKeys::SetBeat, s) != -1) continue;
        for (int d = 0; d < 5; ++d) {
            if (used[d]) continue;
            widgets::setDropdownValueOn(rowChild(rowOf(widgets::objectOf(set[s])), 3), d);
            used[d] = true;
            break;
        }
    }
}

// Packs the filled slots into neighbouring columns without gaps. If just slots 2 and 4 are filled,
// stage_Size is 2 and their shapes take columns 0 and 1, at x = -4 and x = 4, with the first two
// keys.
void GameController::set_all_training_pos() {
    // The count must be complete before the second loop, since calc_shape_pos derives both radius
    // and column from it. The vertices are recalculated after that call because the radius may
    // have changed.
    stage_Size = 0;
    for (GameObject* line : FindGameObjectsWithTag("Line"))
        if (CreateShape* cs = line->GetComponent<CreateShape>(); cs && cs->training_num != -1) ++stage_Size;
    int p = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        for (CreateShape* cs : shapesOfSlot(slot)) {
            if (p < static_cast<int>(KeyCodeList.size())) cs->key = KeyCodeList[p];
            cs->set_keyTPM();
            calc_shape_pos(p, cs->gameObject());
            cs->recalc_shape_positions();
            ++p;
        }
    }
}

// Returns -1 for text that is not a whole number within the range of int, so a failure looks the
// same as the input "-1". CreateTrainingShape treats both as an empty slot.
int GameController::ConvertNumber(const std::string& input) {
    auto parse = [](const std::string& s, int& out) {
        if (s.empty()) return false;
        size_t i = 0;
        bool neg = false;
        if (s[0] == '-' || s[0] == '+') {
            neg = s[0] == '-';
            i = 1;
        }
        if (i >= s.size()) return false;
        long long v = 0;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
            // Stopping here keeps v small enough for the next multiplication, however long the
            // input is. The limit is one above the largest int so that -2147483648 still passes;
            // the check after the sign is applied rejects +2147483648.
            if (v > 2147483648LL) return false;
        }
        v = neg ? -v : v;
        if (v > 2147483647LL || v < -2147483648LL) return false;
        out = static_cast<int>(v);
        return true;
    };
    int out = -1;
    if (parse(input, out)) return out;
    // Full-width digits (U+FF10..U+FF19: EF BC 90..99 in UTF-8) to ASCII digits.
    std::string ascii;
    for (size_t i = 0; i < input.size(); ++i) {
        // Plain char may be signed, in which case 0xEF would be read as a negative number and the
        // comparisons below would fail.
        const auto c = static_cast<unsigned char>(input[i]);
        if (c == 0xEF && i + 2 < input.size() && static_cast<unsigned char>(input[i + 1]) == 0xBC) {
            const auto d = static_cast<unsigned char>(input[i + 2]);
            if (d >= 0x90 && d <= 0x99) {
                // "１２" is the bytes EF BC 91 EF BC 92 and becomes "12". Skipping two bytes here,
                // plus the step of the loop, passes the whole three-byte character.
                ascii += static_cast<char>('0' + (d - 0x90));
                i += 2;
                continue;
            }
        }
        ascii += input[i];
    }
    if (parse(ascii, out)) return out;
    return -1;
}

// The row is the stage size and the column is shape_num, so SetShapeOrder must have numbered the
// shapes first. In a stage of three, the third shape gets 4, the index of the hi-hat. A missing
// shape or a size or number outside 1 to 5 gives -1.
int GameController::GetDrum(GameObject* ob) const {
    static constexpr int kTable[5][5] = {
        {1, -1, -1, -1, -1}, {0, 1, -1, -1, -1}, {0, 1, 4, -1, -1}, {0, 1, 3, 4, -1}, {0, 1, 2, 3, 4}};
    CreateShape* cs = ob ? ob->GetComponent<CreateShape>() : nullptr;
    if (!cs || stage_Size < 1 || stage_Size > 5 || cs->shape_num < 1 || cs->shape_num > 5) return -1;
    return kTable[stage_Size - 1][cs->shape_num - 1];
}

void GameController::ChangeBPMDropdownColors() {
    // The end of the list is the first index without a label. If there are more labels than
    // colours, the colours start over; the check for an empty list keeps the modulo from dividing
    // by zero.
    for (int k = 0;; ++k) {
        GameObject* label = widgets::openedListLabel(BPM_dropdown, k);
        if (!label) break;
        if (!BPMColorList.empty()) widgets::setTextColorOn(label, BPMColorList[k % BPMColorList.size()]);
    }
}

void GameController::ChangeMetronomeColors() {
    if (GameObject* l = widgets::openedListLabel(metronome_beat_dropdown, 0))
        widgets::setTextColorOn(l, {1, 165 / 255.0f, 173 / 255.0f, 1});
    for (int k : {1, 4})
        if (GameObject* l = widgets::openedListLabel(metronome_beat_dropdown, k))
            widgets::setTextColorOn(l, {168 / 255.0f, 1, 165 / 255.0f, 1});
}

// ---- rest mode ---------------------------------------------------------------------------------

void GameController::push_休符() {
    GameObject* text = 休符説明Text.get();
    GameObject* panel = 休符説明Ob.get();
    GameObject* back = 休符説明Back.get();
    // A press while the other press's fades still run stops them first (without completing), so
    // a fade-out that ends after a quick press on again does not hide the panel shown again.
    for (GameObject* o : {text, panel, back}) widgets::stopFades(o);
    if (!is休符中) {
        is休符中 = true;
        // The panel is made active before its fade-in starts, and the text is set at the same
        // point so that it matches the current language and input mode.
        widgets::setActive(panel, true);
        widgets::setTextOn(text, Calc休符説明Text());
        widgets::setImageColorOn(休符Button.get(), {1, 0, 0, 1});
        if (!isMobile) widgets::setActive(休符toマウス, true);
        for (GameObject* o : {text, panel, back}) widgets::fadeAlpha(o, 0, 1, 0.2f);
    } else {
        is休符中 = false;
        widgets::setImageColorOn(休符Button.get(), 休符ButtonOffColor);
        widgets::setActive(休符toマウス, false);
        widgets::fadeAlpha(text, -1, 0, 0.2f);
        widgets::fadeAlpha(panel, -1, 0, 0.2f);
        Ref<GameObject> panelRef(panel);
        // The panel stays active until the fade of the back has ended, otherwise it would vanish
        // at once. The Ref covers the case that the panel is destroyed while the fade still runs.
        widgets::fadeAlpha(back, -1, 0, 0.2f, [panelRef] {
            if (panelRef) panelRef->SetActive(false);
        });
    }
}

std::string GameController::Calc休符説明Text() const {
    if (lang_num == 0)
        return isMobile ? "現在、休符モードです\nタップした頂点が休符になります" : "現在、休符モードです\nクリックした頂点が休符になります";
    if (lang_num == 1) return isMobile ? "Rest Mode\nThe tapped corner becomes a rest." : "Rest Mode\nThe clicked corner becomes a rest.";
    return "";
}

// Acts just on the frame in which a press begins, so holding the button or finger does not switch
// a rest back and forth. In mobile mode the first touch alone counts, and its finger id is passed
// on so that the control test looks at the same pointer.
void GameController::set_休符() {
    const Input& in = World::get().input();
    Vec2 screen;
    int pointer = ui::kMousePointerId;
    if (isMobile) {
        if (in.touchCount() < 1 || in.GetTouch(0).phase != TouchPhase::Began) return;
        screen = in.GetTouch(0).position;
        pointer = in.GetTouch(0).fingerId;
    } else {
        if (!in.GetMouseButtonDown(0)) return;
        screen = in.mousePosition();
    }
    // A tap or click on a control (the training button, a panel) marks nothing behind it.
    if (ui::EventSystem::get().isPointerOverUI(pointer)) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 world = cam->screenToWorld(screen);
    if (check_onDisableRest(world)) return;
    set_nearest_to_rest(world);
}

// One object tagged DisableRest blocks marking over the whole field, wherever the press lands.
bool GameController::check_onDisableRest(Vec3) const { return FindWithTag("DisableRest") != nullptr; }

// Searches every vertex of every shape for the one closest to the press and switches its rest on
// or off. With two vertices equally close, the first one found keeps its place because the
// comparison is strict.
void GameController::set_nearest_to_rest(Vec3 pos) {
    float best = 100000;
    CreateShape* nearest = nullptr;
    int vertex = -1;
    for (GameObject* line : FindGameObjectsWithTag("Line")) {
        CreateShape* cs = line->GetComponent<CreateShape>();
        if (!cs) continue;
        for (int i = 0; i < static_cast<int>(cs->positions.size()); ++i) {
            // The stored vertices are local to their shape and must be brought into world space
            // before they can be compared with the press.
            const Vec3 p = line->transform().transformPoint(cs->positions[i]);
            const float dx = p.x - pos.x, dy = p.y - pos.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < best) {
                best = d;
                nearest = cs;
                vertex = i;
            }
        }
    }
    // A press 0.5 or more from the closest vertex marks nothing, and so does a field without
    // shapes. The vertex index comes from positions, so it is checked against the length of
    // rest_flag before it is used there.
    if (!nearest || best >= 0.5f || vertex < 0 || vertex >= nearest->rest_flag.size()) return;
    // The flag and the visible rest object change together, so the field keeps showing what the
    // list holds.
    if (nearest->rest_flag[vertex]) {
        nearest->rest_flag.set(vertex, false);
        nearest->DestoryEachRestOb(vertex);
    } else {
        nearest->rest_flag.set(vertex, true);
        nearest->CreateEachRestOb(vertex);
    }
    // Shapes outside the editor have training_num -1, so a rest marked during a song is not
    // written to the training slots.
    if (nearest->training_num >= 1 && nearest->training_num <= 5)
        SaveKeys::save(SaveKeys::SetRest, nearest->training_num - 1, nearest->rest_flag.values());
    stage_maker_for_developer();
}

// Logs the shapes on the field as a stage definition. A single triangle with its second vertex at
// rest gives add_stage("", "", {3, {false, true, false}});
void GameController::stage_maker_for_developer() {
    if (!isTraining) return;
    std::string line = "add_stage(\"\", \"\"";
    for (GameObject* ob : FindGameObjectsWithTag("Line")) {
        CreateShape* cs = ob->GetComponent<CreateShape>();
        if (!cs) continue;
        line += ", {" + std::to_string(cs->Count) + ", {";
        for (int i = 0; i < cs->rest_flag.size(); ++i) line += std::string(i ? ", " : "") + (cs->rest_flag[i] ? "true" : "false");
        line += "}}";
    }
    line += ");";
    Debug::Log(line);
}

// ---- practise-now ----------------------------------------------------------------------------

void GameController::GoNow練習() {
    const bool drums = SaveKeys::load(SaveKeys::isDrum);
    for (int p = 0; p < 5; ++p) {
        // A count of 0 is what reset_現在のポリリズム leaves in a place without a shape. Such places are
        // saved as empty slots so that nothing from an earlier training session remains in them.
        if (現在のポリリズムBeat[p] != 0) {
            SaveKeys::save(SaveKeys::SetBeat, p, 現在のポリリズムBeat[p]);
            SaveKeys::save(SaveKeys::SetBackBeat, p, 現在のポリリズムbackbeat[p]);
            if (現在のポリリズムrestlist[p])
                SaveKeys::save(SaveKeys::SetRest, p, 現在のポリリズムrestlist[p]->values());
            else
                SaveKeys::remove(SaveKeys::SetRest, p);
            SaveKeys::save(SaveKeys::SetDrum, p,
                           drums ? GetDrum(現在のポリリズムOb[p].get()) : SaveKeys::kSetDrumUseSlotDefaults);
        } else {
            SaveKeys::save(SaveKeys::SetBeat, p, -1);
            SaveKeys::remove(SaveKeys::SetBackBeat, p);
            SaveKeys::remove(SaveKeys::SetRest, p);
            // An empty slot is saved with the drum of the slot after it. The last slot has none
            // after it: it keeps the last drum, the entry its drum dropdown shows for any higher
            // value, so the editor and the stage builder read back what is stored.
            SaveKeys::save(SaveKeys::SetDrum, p, std::min(p + 1, SaveKeys::SetDrumRange.hi));
        }
    }
    // The song's tempo, when the tempo list has it (its first index, with "TrainingBPM" beside it).
    for (int t : BPMList)
        if (static_cast<float>(t) == BPM * 4) {
            // A song BPM of 20 matches the list entry 80. If no entry matches, the training tempo
            // saved before stays in force.
            TrainingTempo::save(t);
            break;
        }
    SaveKeys::save(SaveKeys::isQorvan, false);
    SaveKeys::save(SaveKeys::isTraining, true);
    SaveKeys::save(SaveKeys::isOffset, false);
    SaveKeys::save(SaveKeys::isNow練習直後, true);
    // The scene is loaded last because the editor and the stage builder take the slots from the
    // save file, so all entries must be in place by then.
    SceneManager::LoadScene("Game");
}
