// Builds the twelve songs from the catalogue's tables through the builders, in the order in
// which a song's lists are read back: fields, background, thumbnail, fixed stages, random-stage
// rules, share texts, extra rule lines.
#include <string>

#include "SongCatalogue.h"
#include "catalogue/CatalogueData.h"
#include "catalogue/Texts.h"

namespace {

using namespace catalogue;

// The float divisor keeps the fraction: 51 becomes 0.2 and 255 becomes 1. Integer division would
// turn every channel below 255 into 0.
engine::Color toColor(Rgba8 c) {
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// Entry `index` of a text list, or empty texts where the list is shorter.
TextPair entryOrEmpty(std::span<const TextPair> list, size_t index) {
    return index < list.size() ? list[index] : TextPair{};
}

// Returns the first entry that matches both numbers, or null for a stage without a credit. The
// loop variable must stay a reference, because its address is returned and has to be that of the
// table entry, not of a local copy.
const CreditSpec* creditOf(int song, int stage) {
    for (const CreditSpec& c : credits())
        if (c.song == song && c.stage == stage) return &c;
    return nullptr;
}

// Null means the stage's caption does not depend on the device mode, and buildCatalogue then keeps
// the ordinary one.
const DeviceCaption* deviceCaptionOf(int song, int stage) {
    for (const DeviceCaption& d : deviceCaptions())
        if (d.song == song && d.stage == stage) return &d;
    return nullptr;
}

// The result has exactly one flag per vertex, which is the length c_shape expects for its rest
// list. Four vertices with a rest at vertex 2 give false, false, true, false.
std::vector<bool> restFlags(const NotatedShape& s) {
    std::vector<bool> flags(s.count);
    for (int v = 0; v < s.count; ++v) flags[v] = s.isRest(v);
    return flags;
}

// Appends one stage through the builder form of its song's kind: vertex counts (with the
// credit strings for four and five shapes), counts with rest lists, or counts with offbeat flags.
void addStage(SongCatalogue& b, const NotatedStage& st, StageKind kind, TextPair caption,
              const CreditSpec& c) {
    const auto sh = st.list();
    switch (kind) {
        case StageKind::Counts:
            // Each number of shapes has its own overload, so the counts are passed one by one. Any
            // number outside 1 to 5 appends no stage. Credits reach only the cases for 4 and 5; an
            // entry for a smaller stage has no effect.
            switch (st.shapeCount) {
                case 1:
                    b.add_stage(sh[0].count, caption.jp, caption.en);
                    break;
                case 2:
                    b.add_stage(sh[0].count, sh[1].count, caption.jp, caption.en);
                    break;
                case 3:
                    b.add_stage(sh[0].count, sh[1].count, sh[2].count, caption.jp, caption.en);
                    break;
                case 4:
                    b.add_stage(sh[0].count, sh[1].count, sh[2].count, sh[3].count, caption.jp, caption.en,
                                c.staff_roll, c.staff_name, c.staff_roll_eng, c.staff_name_eng);
                    break;
                case 5:
                    b.add_stage(sh[0].count, sh[1].count, sh[2].count, sh[3].count, sh[4].count, caption.jp,
                                caption.en, c.staff_roll, c.staff_name, c.staff_roll_eng, c.staff_name_eng);
                    break;
            }
            break;
        // The braces limit the vector's scope. Without them the jump to the next case label would
        // cross its initialisation, which does not compile.
        case StageKind::Rests: {
            std::vector<RestShape> shapes;
            for (const NotatedShape& n : sh) shapes.push_back({n.count, restFlags(n)});
            b.add_stage(caption.jp, caption.en, shapes);
            break;
        }
        case StageKind::Offbeats: {
            std::vector<BeatShape> shapes;
            // Only the count and the offbeat flag go on; rests in the notation are dropped for
            // this kind, just as the Rests case drops offbeat flags.
            for (const NotatedShape& n : sh) shapes.push_back({n.count, n.offbeat});
            b.add_stage(caption.jp, caption.en, shapes);
            break;
        }
    }
}

}  // namespace

// The row number in the song table is also the key for captions, stages, credits and rules, so
// reordering the rows means renumbering those too. Songs are appended, so a second call would add
// the whole set again. Afterwards nowSD still points at the last song, and a further builder call
// would change it.
void SongCatalogue::buildCatalogue(bool isMobile) {
    const std::span<const SongSpec> table = songs();
    for (size_t k = 0; k < table.size(); ++k) {
        const SongSpec& spec = table[k];
        const int song = static_cast<int>(k);
        // Each song needs a new object: SongList stores shared pointers, so reusing one would make
        // all entries the same song.
        nowSD = std::make_shared<SongDate>();
        SongDate& sd = *nowSD;

        // Fields the table does not carry, such as 練習, HP_restore and HP_stage_restore, keep the
        // defaults of SongDate.
        sd.ID = spec.ID;
        sd.StageType = spec.StageType;
        sd.difficulty = spec.difficulty;
        sd.difficultyText = spec.difficultyText;
        sd.タイトル = spec.title.jp;
        sd.タイトル_eng = spec.title.en;
        sd.説明 = spec.description.jp;
        sd.説明_eng = spec.description.en;
        sd.BPM = spec.BPM;
        sd.小節数 = spec.小節数;
        sd.セーブMAX = spec.セーブMAX;
        sd.HP_damage = spec.HP_damage;
        sd.isクリア = spec.isクリア;
        sd.is判定難 = spec.is判定難;
        sd.is精度ランキング = spec.is精度ランキング;
        sd.isステルス = spec.isステルス;
        sd.isWhiteMode = spec.isWhiteMode;
        sd.Background_type = spec.Background_type;

        sd.BackgroundColor.push_back(toColor(spec.background[0]));
        sd.BackgroundColor.push_back(toColor(spec.background[1]));

        std::vector<c_shape_graph> polygons;
        for (const ThumbSpec& t : spec.thumbnail)
            polygons.emplace_back(t.count, t.size, t.col ? std::optional(toColor(*t.col)) : std::nullopt,
                                  t.angle, t.width);
        sd.song_shape = set_thumbnail(polygons);

        const std::span<const TextPair> captions = stageCaptions(song);
        const std::span<const std::string_view> stages = fixedStages(song);
        for (size_t s = 0; s < stages.size(); ++s) {
            const int stage = static_cast<int>(s);
            TextPair caption = entryOrEmpty(captions, s);
            // A device caption takes precedence over the one from the list, even where the list
            // has an entry for this stage.
            if (const DeviceCaption* d = deviceCaptionOf(song, stage)) caption = isMobile ? d->mobile : d->pc;
            const CreditSpec* credit = creditOf(song, stage);
            // A stage without a credit gets a default CreditSpec, whose empty role shows no credit
            // line.
            addStage(*this, parseStage(stages[s]), spec.stageKind, caption, credit ? *credit : CreditSpec{});
        }

        for (const RuleSpec& r : randomRules(song)) {
            // The rest builder has no offbeat parameter, so a rule with rest_flag set loses its
            // backbeat_flag. Songs without rules give an empty span and skip the loop.
            if (r.rest_flag)
                add_random_with_rest(r.duration, r.個数, r.caption.jp, r.caption.en, r.MIN, r.MAX, r.rest_MIN,
                                     r.rest_MAX, r.isAllowOverlap, r.damageIncrease);
            else
                add_random(r.duration, r.個数, r.caption.jp, r.caption.en, r.MIN, r.MAX, r.isAllowOverlap,
                           r.damageIncrease, r.backbeat_flag);
        }

        // With shareTextsOf at 2 the texts come from song 2; at -1 they come from the song itself.
        const std::span<const TextPair> share = shareTexts(spec.shareTextsOf >= 0 ? spec.shareTextsOf : song);
        // shareTextCount alone sets the number of entries. With a count of 6, a list of 4 texts
        // ends in two empty entries, and a list of 8 is cut after the sixth.
        for (int e = 0; e < spec.shareTextCount; ++e) {
            const TextPair t = entryOrEmpty(share, e);
            sd.tweet_message.emplace_back(t.jp);
            sd.tweet_message_eng.emplace_back(t.en);
        }

        // Both languages are appended together, so an index means the same line in either list.
        for (const TextPair& line : spec.extraRuleLines) {
            sd.plus説明.emplace_back(line.jp);
            sd.plus説明_eng.emplace_back(line.en);
        }

        // The list entry and nowSD share one song until the next pass replaces nowSD.
        SongList.push_back(nowSD);
    }
}
