// The software-rendered picture: the showcase scene's colours, the text cache, the 3-D turn,
// post-processing and the backgrounds.
#include <filesystem>

#include "Showcase.h"
#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/render/BackgroundQuad.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Controls.h"
#include "platform/sdl/SceneRenderer.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

using namespace engine;

namespace {
std::string artifact(const std::string& name) {
    std::filesystem::create_directories(GY_ARTIFACTS_DIR);
    return std::string(GY_ARTIFACTS_DIR) + "/" + name;
}
}  // namespace

TEST_F(UiTest, ShowcaseDrawsItsColoursWhereExpected) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    showcase::Scene s;
    showcase::build(s);
    backend.frames(3);
    ASSERT_TRUE(backend.render());
    EXPECT_TRUE(backend.savePNG(artifact("ui_headless.png")));
    auto fails = showcase::check(s, backend.size(), [&](int x, int y) { return backend.pixel(x, y); });
    for (auto& f : fails) ADD_FAILURE() << f;
}

namespace {

GameObject* camera(float size = 5, Color bg = {0, 0, 0, 1}) {
    GameObject* g = World::get().create("Main Camera");
    g->setTag("MainCamera");
    g->transform().setPosition({0, 0, -10});
    auto* c = g->AddComponent<Camera>();
    c->orthographicSize = size;
    c->backgroundColor = bg;
    return g;
}

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Mean luminance of a 16x9 grid of cells.
std::vector<float> grid(const platform::HeadlessBackend& b) {
    std::vector<float> g;
    Vec2 s = b.size();
    for (int gy = 0; gy < 9; ++gy)
        for (int gx = 0; gx < 16; ++gx) {
            float sum = 0;
            int n = 0;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    int px = static_cast<int>((gx + (x + 0.5f) / 4) * s.x / 16), py = static_cast<int>((gy + (y + 0.5f) / 4) * s.y / 9);
                    sum += luminance(b.pixel(px, py));
                    ++n;
                }
            g.push_back(sum / static_cast<float>(n));
        }
    return g;
}

}  // namespace

TEST_F(UiTest, UnchangedTextsRasteriseNoGlyphs) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    showcase::Scene s;
    showcase::build(s);
    backend.frame();
    ASSERT_TRUE(backend.render());
    uint64_t first = backend.glyphsRasterised();
    EXPECT_GT(first, 50u);
    ASSERT_TRUE(backend.render());
    EXPECT_EQ(backend.glyphsRasterised(), first) << "an unchanged frame rasterises nothing";
    EXPECT_EQ(backend.textsLaidOut(), 0) << "and lays nothing out again";
    // A new text rasterises only the characters not seen at that size before.
    auto* t = s.recordText->GetComponent<ui::Text>();
    t->text = "Accuracy: 12.34 percent";
    ASSERT_TRUE(backend.render());
    EXPECT_LE(backend.glyphsRasterised() - first, 4u);
    // Fading a text's colour does not lay it out again.
    t->color = t->color.withAlpha(0.5f);
    ASSERT_TRUE(backend.render());
    EXPECT_EQ(backend.textsLaidOut(), 0);
}

TEST_F(UiTest, PostProcessingBloomsBrightLinesAndBlursWithTheAperture) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    camera();
    GameObject* lineOb = world().create("Line");
    auto* lr = lineOb->AddComponent<LineRenderer>();
    lr->positions = {{-6, 0, 0}, {6, 0, 0}};
    lr->setWidth(0.04f);
    lr->glow = 0;  // only the post-processing glows here
    GameObject* sq = world().create("Square");
    sq->transform().setPosition({-4, 3, 0});
    sq->AddComponent<SpriteRenderer>()->size = {2, 2};
    // A screen-canvas panel is drawn after post-processing: it stays sharp.
    auto* canvas = ui::controls::screenCanvas("Canvas");
    ui::controls::image(&canvas->gameObject()->transform(), "Panel", {200, 200}, {600, 300}, {1, 1, 1, 1});
    GameObject* vol = world().create("Volume");
    auto* ppv = vol->AddComponent<PostProcessVolume>();
    ppv->depthOfField.enabled = true;

    auto measure = [&](float bloom, float aperture) {
        ppv->bloom.intensity = bloom;
        ppv->depthOfField.aperture = aperture;
        EXPECT_TRUE(backend.render());
        // 14 px above the line; 4 px outside the square's left edge; 5 px outside the panel.
        float nearLine = luminance(backend.pixel(960, 540 - 14));
        float nearSquare = luminance(backend.pixel(960 - 5 * 108 - 4, 540 - 3 * 108));
        float nearPanel = luminance(backend.pixel(960 + 600 + 100 + 5, 540 - 300));
        return std::tuple{nearLine, nearSquare, nearPanel};
    };
    auto [l0, s0, p0] = measure(0, 32);
    EXPECT_FALSE(backend.lastPostProcessed()) << "nothing to do: no post-processing";
    auto [l16, s16, p16] = measure(16, 32);
    EXPECT_TRUE(backend.lastPostProcessed());
    auto [l300, s300, p300] = measure(300, 32);
    EXPECT_LT(l0, 0.01f);
    EXPECT_GT(l16, l0 + 0.02f) << "bloom lights up the dark next to a bright line";
    EXPECT_GT(l300, l16 + 0.1f) << "and more with more intensity";
    EXPECT_LT(p300, 0.01f) << "screen canvases are not post-processed";

    float last = s0;
    for (float aperture : {8.0f, 2.0f, 0.5f}) {
        auto [l, sBlur, p] = measure(0, aperture);
        EXPECT_GT(sBlur, last + 0.01f) << "blur grows as the aperture falls to " << aperture;
        EXPECT_LT(p, 0.01f);
        last = sBlur;
    }
    ppv->gameObject()->SetActive(false);
    auto [lOff, sOff, pOff] = measure(300, 0.5f);
    EXPECT_LT(sOff, 0.01f) << "an inactive volume does nothing";
}

TEST(Backgrounds, SixDistinctLooksDarkOrLightAsTheirColours) {
    platform::HeadlessBackend small(320, 180);
    ASSERT_TRUE(small.ok()) << small.error();
    World::reset();
    camera();
    GameObject* bgOb = World::get().create("Background");
    auto* bq = bgOb->AddComponent<BackgroundQuad>();
    auto render = [&](int style, Color a, Color b) {
        bq->style = style;
        bq->material.setColor("_Color1", a);
        bq->material.setColor("_Color2", b);
        EXPECT_TRUE(small.render());
        return grid(small);
    };
    auto rgb = [](int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    std::vector<std::vector<float>> looks;
    for (int s = 0; s < BackgroundQuad::kStyleCount; ++s) looks.push_back(render(s, rgb(70, 80, 120), rgb(10, 12, 24)));
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            float d = 0;
            for (size_t i = 0; i < looks[a].size(); ++i) d += std::fabs(looks[a][i] - looks[b][i]);
            EXPECT_GT(d / static_cast<float>(looks[a].size()), 0.006f) << "styles " << a << " and " << b << " look alike";
        }
    auto mean = [](const std::vector<float>& g) {
        float s = 0;
        for (float v : g) s += v;
        return s / static_cast<float>(g.size());
    };
    // The songs' own colours: dark grounds, and the light ones of the two stealth songs.
    struct Song {
        int style;
        Color a, b;
        bool light;
    };
    const Song songs[] = {{0, rgb(32, 32, 32), rgb(14, 14, 14), false}, {1, rgb(32, 32, 32), rgb(14, 14, 14), false},
                          {2, rgb(0, 0, 8), rgb(0, 0, 23), false},      {3, rgb(24, 24, 24), rgb(14, 14, 14), false},
                          {4, rgb(22, 22, 22), rgb(0, 0, 0), false},    {0, rgb(13, 0, 0), rgb(0, 0, 0), false},
                          {5, rgb(244, 244, 244), rgb(230, 230, 230), true}, {4, rgb(244, 244, 244), rgb(210, 210, 210), true}};
    for (auto& s : songs) {
        float m = mean(render(s.style, s.a, s.b));
        if (s.light) EXPECT_GT(m, 0.7f) << "style " << s.style;
        else EXPECT_LT(m, 0.15f) << "style " << s.style;
    }
    World::reset();
}

TEST_F(UiTest, ScreenCaptureIsServedAfterTheFrameIsDrawn) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    camera(5, {0.2f, 0.1f, 0.3f, 1});
    std::vector<uint8_t> jpeg, png;
    int calls = 0;
    ScreenCapture::request(ScreenCapture::Format::JPEG, [&](std::vector<uint8_t> b) { jpeg = std::move(b); ++calls; }, 80);
    ScreenCapture::request(ScreenCapture::Format::PNG, [&](std::vector<uint8_t> b) { png = std::move(b); ++calls; });
    EXPECT_EQ(calls, 0);
    backend.frame();  // drawing is off, but the waiting captures make this frame draw
    EXPECT_EQ(calls, 2);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    ASSERT_GT(png.size(), 100u);
    EXPECT_EQ(png[1], 'P');
    backend.frame();
    EXPECT_EQ(calls, 2) << "each request is answered once";
}

// All six looks with the songs' own colours side by side, saved for a person to look at.
TEST_F(UiTest, BackgroundGalleryOfTheSongColours) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    camera();
    auto rgb = [](int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
    struct Cell {
        int style;
        Color a, b;
        bool light;
    };
    const Cell cells[8] = {{0, rgb(32, 32, 32), rgb(14, 14, 14), false}, {1, rgb(32, 32, 32), rgb(14, 14, 14), false},
                           {2, rgb(0, 0, 8), rgb(0, 0, 23), false},      {3, rgb(24, 24, 24), rgb(14, 14, 14), false},
                           {4, rgb(22, 22, 22), rgb(0, 0, 0), false},    {0, rgb(13, 0, 0), rgb(0, 0, 0), false},
                           {5, rgb(244, 244, 244), rgb(230, 230, 230), true}, {4, rgb(244, 244, 244), rgb(210, 210, 210), true}};
    const float cw = 17.7778f / 4, ch = 5;
    for (int i = 0; i < 8; ++i) {
        GameObject* g = world().create("Background");
        g->transform().setPosition({-17.7778f / 2 + cw * (static_cast<float>(i % 4) + 0.5f), 2.5f - ch * static_cast<float>(i / 4), 0});
        auto* bq = g->AddComponent<BackgroundQuad>();
        bq->style = cells[i].style;
        bq->size = {cw - 0.06f, ch - 0.06f};
        bq->material.setColor("_Color1", cells[i].a);
        bq->material.setColor("_Color2", cells[i].b);
    }
    ASSERT_TRUE(backend.render());
    EXPECT_TRUE(backend.savePNG(artifact("ui_backgrounds.png")));
    for (int i = 0; i < 8; ++i) {
        float sum = 0;
        int n = 0;
        for (int y = 20; y < 520; y += 10)
            for (int x = 20; x < 460; x += 10) {
                sum += luminance(backend.pixel((i % 4) * 480 + x, (i / 4) * 540 + y));
                ++n;
            }
        float mean = sum / static_cast<float>(n);
        if (cells[i].light) EXPECT_GT(mean, 0.7f) << "cell " << i;
        else EXPECT_LT(mean, 0.15f) << "cell " << i;
    }
}

// An opened list floats over every canvas, the widgets below it hidden where it lies.
TEST_F(UiTest, OpenedDropdownListIsDrawnOverEverything) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    camera(5, {0.02f, 0.02f, 0.05f, 1});
    auto* canvas = ui::controls::screenCanvas("Canvas");
    Transform* root = &canvas->gameObject()->transform();
    auto* d = ui::controls::dropdown(root, "Beat", {"なし", "2拍子", "3拍子", "4拍子", "5拍子", "6拍子", "7拍子"}, {380, 70}, {0, 200});
    // A bright widget right under where the list opens, on a canvas drawn later.
    auto* top = ui::controls::screenCanvas("Top", 10);
    ui::controls::image(&top->gameObject()->transform(), "Under", {380, 120}, {0, 0}, {1, 0, 0, 1});
    backend.frame();
    backend.click({960, 540 + 200});
    ASSERT_TRUE(d->isExpanded());
    ASSERT_TRUE(backend.render());
    EXPECT_TRUE(backend.savePNG(artifact("ui_dropdown_open.png")));
    Color inList = backend.pixel(960 + 150, 540);  // image coordinates: y down, the list covers the red box
    EXPECT_LT(inList.r, 0.5f) << "the list covers the widget below it";
    Color beside = backend.pixel(960 + 250, 540);
    EXPECT_NEAR(beside.r, 0.02f, 0.02f) << "the blocker itself is invisible";
}

// The software renderer works bloom and blur out on the CPU; the picture must keep the look of
// the render-target chain the other renderers use. Both draw the same scene (bright lines, a
// white square and a coloured gradient on a dark ground) and are compared channel by channel.
// They differ in filtering only: the CPU starts the glow at a quarter of the size and stretches
// it in two steps where the render targets stretch each level once, and truncates fewer times
// on the way. That keeps the mean within 1.5/255 and a pixel within 32 (a stretched glow edge
// falling half a pixel apart). A glow washed out to white (the decide effect's height) is
// saturated with a sharp edge that the two-step stretch softens by a pixel or two, which moves
// its mean and maximum more, so that case has bounds of its own.
TEST_F(UiTest, CpuEffectsKeepTheLookOfTheRenderTargets) {
    camera(5, {0.02f, 0.02f, 0.06f, 1});
    auto* bq = world().create("Background")->AddComponent<BackgroundQuad>();
    bq->style = 2;
    bq->material.setColor("_Color1", {0.05f, 0, 0.2f, 1});
    bq->material.setColor("_Color2", {0, 0.15f, 0.1f, 1});
    const Color colours[] = {{1, 0.3f, 0.2f, 1}, {0.3f, 1, 0.5f, 1}, {0.4f, 0.6f, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        auto* lr = world().create("Line")->AddComponent<LineRenderer>();
        lr->positions = {{-7, -3.0f + 2.5f * static_cast<float>(i), 0}, {7, -2.0f + 2.0f * static_cast<float>(i), 0}};
        lr->setWidth(0.06f + 0.04f * static_cast<float>(i));
        lr->setColors(colours[i], colours[i]);
        lr->glow = 0;
    }
    GameObject* sq = world().create("Square");
    sq->transform().setPosition({-4, 2.5f, 0});
    sq->AddComponent<SpriteRenderer>()->size = {1.5f, 1.5f};
    auto* ppv = world().create("Volume")->AddComponent<PostProcessVolume>();
    ppv->depthOfField.enabled = true;

    struct Case {
        int w, h;
        float bloom, blur;
        double mean;
        int worst;
    };
    const Case cases[] = {
        {384, 216, 0, 0.1f, 1.5, 32},  {384, 216, 16, 0.1f, 1.5, 32}, {384, 216, 0, 0.5f, 1.5, 32},
        {384, 216, 16, 0.5f, 1.5, 32}, {384, 216, 16, 0, 1.5, 32},
        {390, 219, 16, 0.1f, 1.5, 32},  // sizes that do not halve evenly
        {390, 219, 16, 0.5f, 1.5, 32},
        {384, 216, 300, 0.9f, 8, 100},  // every level of the blur, the glow washed out
    };
    for (const Case& c : cases) {
        ppv->bloom.intensity = c.bloom;
        ppv->depthOfField.aperture = 32 * std::exp2(-6 * c.blur);
        auto draw = [&](bool cpu, bool inPlace) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
            std::vector<uint32_t> px;
            {
                platform::SceneRenderer scene(r);
                std::string err;
                EXPECT_TRUE(scene.init(err)) << err;
                scene.setCpuEffects(cpu);
                if (inPlace) scene.drawsInto(s);
                scene.render(c.w, c.h);
                EXPECT_TRUE(scene.stats().postProcessed);
                const auto* p = static_cast<const uint32_t*>(s->pixels);
                for (int y = 0; y < c.h; ++y)
                    px.insert(px.end(), p + y * s->pitch / 4, p + y * s->pitch / 4 + c.w);
            }
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(s);
            return px;
        };
        const std::vector<uint32_t> cpu = draw(true, false), targets = draw(false, false);
        double sum = 0;
        int worst = 0;
        for (size_t i = 0; i < cpu.size(); ++i)
            for (int sh = 0; sh < 24; sh += 8) {
                const int d = std::abs(static_cast<int>((cpu[i] >> sh) & 255) - static_cast<int>((targets[i] >> sh) & 255));
                sum += d;
                worst = std::max(worst, d);
            }
        const double mean = sum / (3.0 * static_cast<double>(cpu.size()));
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " bloom " + std::to_string(c.bloom) +
                                 " blur " + std::to_string(c.blur);
        EXPECT_LT(mean, c.mean) << what;
        EXPECT_LE(worst, c.worst) << what;
        // Worked out on the drawn picture in place, the effects give the very same picture.
        EXPECT_TRUE(draw(true, true) == cpu) << what << ": unlike the effects shown through a texture";
    }
}

// A frame whose draws are the last frame's is left undrawn; one that changes only what lies over
// the effects shows the last effects again; anything that changes in the world has them worked
// out anew. Whatever was skipped or reused, the picture is the one a renderer drawing every
// frame afresh makes.
TEST_F(UiTest, AStillFrameIsNotDrawnAgainAndAStillWorldKeepsItsEffects) {
    // The CPU effects on the drawn picture in place and through a texture, then the render targets.
    for (int path = 0; path < 3; ++path) {
        const bool cpu = path < 2;
        World::reset();
        camera(5, {0.02f, 0.02f, 0.06f, 1});
        auto* lr = world().create("Line")->AddComponent<LineRenderer>();
        lr->positions = {{-7, -2, 0}, {7, 1, 0}};
        lr->setWidth(0.1f);
        lr->glow = 0;
        GameObject* sq = world().create("Square");
        sq->transform().setPosition({-4, 2.5f, 0});
        auto* sprite = sq->AddComponent<SpriteRenderer>();
        sprite->size = {1.5f, 1.5f};
        auto* canvas = ui::controls::screenCanvas("Canvas");
        Transform* root = &canvas->gameObject()->transform();
        auto* panel = ui::controls::image(root, "Panel", {400, 300}, {500, 200}, {0.1f, 0.1f, 0.15f, 1});
        auto* label = ui::controls::text(root, "Label", "Game Over", 40, {400, 60}, {500, 200});
        auto* ppv = world().create("Volume")->AddComponent<PostProcessVolume>();
        ppv->bloom.intensity = 16;
        ppv->depthOfField.enabled = true;
        ppv->depthOfField.aperture = 4;

        struct Step {
            const char* what;
            std::function<void()> change;
            bool drawn, workedOut;
        };
        const std::vector<Step> steps = {
            {"the first frame", [] {}, true, true},
            {"nothing", [] {}, false, false},
            {"nothing again", [] {}, false, false},
            {"a text over the effects", [&] { label->text = "Retry?"; }, true, false},
            {"nothing after it", [] {}, false, false},
            {"a panel's colour over the effects", [&] { panel->color = {0.3f, 0.1f, 0.1f, 1}; }, true, false},
            {"the panel hidden", [&] { panel->gameObject()->SetActive(false); }, true, false},
            {"the square moved", [&] { sq->transform().setPosition({-3.9f, 2.5f, 0}); }, true, true},
            {"the square's colour", [&] { sprite->color = {1, 0.5f, 0.5f, 1}; }, true, true},
            {"the line's colour", [&] { lr->setColors({0.5f, 1, 0.5f, 1}, {0.5f, 1, 0.5f, 1}); }, true, true},
            {"the bloom", [&] { ppv->bloom.intensity = 8; }, true, true},
            {"the blur", [&] { ppv->depthOfField.aperture = 8; }, true, true},
            {"the blur gone", [&] { ppv->depthOfField.enabled = false; }, true, true},
            {"a text over the bloom alone", [&] { label->text = "Game Over"; }, true, false},
            {"nothing at the end", [] {}, false, false},
        };
        const int w = 384, h = 216;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* fs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        SDL_Renderer* fr = SDL_CreateSoftwareRenderer(fs);
        {
            platform::SceneRenderer still(r), afresh(fr);
            std::string err;
            ASSERT_TRUE(still.init(err) && afresh.init(err)) << err;
            still.setCpuEffects(cpu);
            afresh.setCpuEffects(cpu);
            if (path == 0) {
                still.drawsInto(s);
                afresh.drawsInto(fs);
            }
            still.setSkipUnchanged(true);  // `afresh` forgets its last frame before each
            for (const Step& step : steps) {
                step.change();
                world().step(1.0f / 60, {});
                const bool drawn = still.render(w, h);
                afresh.invalidate();
                afresh.render(w, h);
                const std::string what = std::string(path == 0 ? "CPU effects in place, "
                                                     : cpu     ? "CPU effects, "
                                                               : "render targets, ") +
                                         step.what;
                EXPECT_EQ(drawn, step.drawn) << what;
                EXPECT_EQ(still.stats().effectsWorkedOut, step.workedOut) << what;
                EXPECT_TRUE(afresh.stats().drawn && afresh.stats().effectsWorkedOut == afresh.stats().postProcessed) << what;
                int differ = 0;
                for (int y = 0; y < h; ++y)
                    differ += std::memcmp(static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                                          static_cast<const uint8_t*>(fs->pixels) + y * fs->pitch, w * 4) != 0;
                EXPECT_EQ(differ, 0) << what << ": rows unlike the picture drawn afresh";
            }
            // Asked to, it draws the frame whatever it holds.
            still.invalidate();
            EXPECT_TRUE(still.render(w, h));
        }
        SDL_DestroyRenderer(r);
        SDL_DestroyRenderer(fr);
        SDL_FreeSurface(s);
        SDL_FreeSurface(fs);
    }
}

// A shrink-to-fit text draws what fits exactly as a plain text does, and draws what does not fit
// smaller, all of it inside its rectangle: the last letter still shows at the right edge.
TEST_F(UiTest, ShrinkToFitTextsKeepInsideTheirRectangle) {
    ASSERT_TRUE(backend.ok()) << backend.error();
    camera(5, {0, 0, 0, 1});
    auto* canvas = ui::controls::screenCanvas("Canvas");
    Transform* root = &canvas->gameObject()->transform();
    ui::Text* t = ui::controls::text(root, "Name", "", 40, {300, 60}, {0, 0}, ui::TextAnchor::MiddleLeft, Color::white());
    t->wrap = false;
    // Columns of the picture holding ink, for a text and a shrink-to-fit setting.
    auto inkColumns = [&](const std::string& s, bool fit) {
        t->text = s;
        t->shrinkToFit = fit;
        backend.render();
        std::vector<int> cols;
        for (int x = 0; x < 1920; ++x)
            for (int y = 540 - 40; y < 540 + 40; ++y)
                if (backend.pixel(x, y).r > 0.3f) {
                    cols.push_back(x);
                    break;
                }
        return cols;
    };
    const int left = 960 - 150, right = 960 + 150;
    EXPECT_EQ(inkColumns("Gyre", true), inkColumns("Gyre", false)) << "a text that fits is left as it is";
    const auto plain = inkColumns("WWWWWWWWWWWWWWWW", false);
    ASSERT_FALSE(plain.empty());
    EXPECT_GT(plain.back(), right) << "the plain text runs past its rectangle";
    const auto fitted = inkColumns("WWWWWWWWWWWWWWWW", true);
    ASSERT_FALSE(fitted.empty());
    EXPECT_GE(fitted.front(), left);
    EXPECT_LE(fitted.back(), right);
    EXPECT_GT(fitted.back(), right - 20) << "the whole text shows, to its last letter";
    // Past the least size, what is left is cut at the rectangle's edge.
    const auto cut = inkColumns(std::string(60, 'W'), true);
    ASSERT_FALSE(cut.empty());
    EXPECT_LE(cut.back(), right);
}
