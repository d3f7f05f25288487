// The desktop window's drawing, read back from its screenshot. It runs on
// SDL's offscreen "dummy" video driver, so it needs no display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/desktop/DesktopWindow.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/image/ImageSprite.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/scene/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAtlas.h"
#include "support/engine/PngFile.h"

namespace {

namespace fs = std::filesystem;

// Channels run from 0 to 255 but are held as int, so that differences can go below zero and gtest
// prints them as numbers. Alpha is not kept.
struct Rgb {
    int r, g, b;
};

// gtest builds a new fixture for each test, so every test has its own folder, a reset director and
// a newly opened window. A test writes its pictures, builds a scene, calls shoot to fill _shot,
// and then probes it with at and expectNear.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Clearing the folder first drops what an interrupted run with the same id may
        // have left.
        _dir = fs::temp_directory_path() / ("gc_desktop_test_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "res" / "pics");
        // SDL reads this variable when its video part starts, so it has to be set before the
        // window is opened. The last argument, 1, replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        _director = engine::Director::getInstance();
        // The director and the file utilities are shared by the whole process, so state from an
        // earlier test would otherwise carry over into this one.
        _director->reset();
        auto& files = engine::theFileUtils();
        files.reset();
        // Makes "pics/a.png" resolve to res/pics/a.png in the test's folder, which is where the
        // picture writers below put their files.
        files.setDefaultResourceRootPath((_dir / "res").string());
        files.setWritablePath((_dir / "data").string());
        _window = engine::DesktopWindow::open(*_director, "test");
        // Skipping here returns from SetUp at once, and gtest then leaves out the test body, so no
        // test has to check _window for null.
        if (!_window) GTEST_SKIP() << "SDL's dummy video driver is not available";
        _window->attach();
    }
    // gtest calls this after a skipped SetUp too. In that case _window is null and resetting it
    // does nothing.
    void TearDown() override {
        _director->reset();
        _window.reset();
        engine::theFileUtils().reset();
        fs::remove_all(_dir);
    }

    // A picture file of one colour in the resource folder, a JPEG when its name says so.
    void writePicture(const std::string& name, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        const std::string path = (_dir / "res" / name).string();
        // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
        // name. The comparison is case-sensitive, so "a.JPG" is written as a PNG.
        const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
        // JPEG is lossy even at quality 95, so a colour may come back slightly changed; the
        // tolerance in expectNear leaves room for that.
        ASSERT_EQ(jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }

    // A palette picture (as nearly every shipped one is): the left half index 0, the right half index 1.
    void writePalettePicture(const std::string& name, int w, int h, std::array<uint8_t, 4> left,
                             std::array<uint8_t, 4> right) {
        engine::test::PngFile f;
        f.width = w;
        f.height = h;
        f.palette = {left, right};
        // Pixels are pushed row by row from the top, one palette index each. With a width of 64,
        // columns 0 to 31 get index 0 and columns 32 to 63 get index 1.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) f.pixels.push_back(x < w / 2 ? 0 : 1);
        const auto bytes = f.encode();
        ASSERT_TRUE(engine::theFileUtils().writeDataToFile(bytes, (_dir / "res" / name).string()));
    }

    // Draws the scene, saves it and reads it back.
    void shoot(engine::Scene* scene) {
        auto path = (_dir / "shot.png").string();
        ASSERT_TRUE(_window->saveScreenshot(scene, path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        // A test may shoot more than once, and the earlier surface is owned here, so it is freed
        // before the pointer is overwritten.
        if (_shot) SDL_FreeSurface(_shot);
        // A PNG may load in another pixel layout. Converting it fixes the 32-bit ARGB layout that
        // at depends on for its index and its shifts.
        _shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    // The colour at a design-space point.
    Rgb at(double x, double y) {
        // Design space counts y upwards from the bottom, while the surface counts rows downwards
        // from the top; convertToUI turns one into the other. shoot must have run before, and the
        // point must lie inside the window.
        engine::Vec2 p = _director->convertToUI({x, y});
        int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
        EXPECT_TRUE(px >= 0 && py >= 0 && px < _shot->w && py < _shot->h) << x << "," << y;
        // The pitch is the length of a row in bytes and may include padding, so the index uses it
        // and not the width. With a pitch of 4000 a row is 1000 pixels long, and pixel (10, 2) is
        // element 2010.
        Uint32 v = static_cast<Uint32*>(_shot->pixels)[py * (_shot->pitch / 4) + px];
        // In ARGB8888 alpha is the top byte, followed by red, green and blue. 0xFF28C85A gives 40,
        // 200, 90.
        return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
    }
    // A tolerance of 6 steps in 255 takes up rounding in blending and the loss in JPEG files. The
    // channels are checked one by one, so a failure shows which of them is off, and the text says
    // which probe it was.
    void expectNear(Rgb got, Rgb want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 6) << what;
        EXPECT_NEAR(got.g, want.g, 6) << what;
        EXPECT_NEAR(got.b, want.b, 6) << what;
    }
    // The last shot has to outlive the test body, so it is freed here, after TearDown. It is null
    // when the test took no shot.
    ~DesktopWindowTest() override {
        if (_shot) SDL_FreeSurface(_shot);
    }

    fs::path _dir;
    // Not owned: it points at the shared instance, which is reset between tests and not deleted
    // here.
    engine::Director* _director = nullptr;
    std::unique_ptr<engine::DesktopWindow> _window;
    // Owned, and in ARGB8888 once set. shoot replaces it and the destructor frees it.
    SDL_Surface* _shot = nullptr;
};

// The position is the lower left corner: a square at 100, 100 with the default size covers 100 to
// 200 on both axes, so 150, 150 is its middle. Callers may pass the result straight to addChild,
// since the parent keeps its own reference.
core::RefPtr<engine::LayerColor> square(engine::Color4B c, double x, double y, double size = 100) {
    auto l = engine::LayerColor::create(c, size, size);
    l->setPosition({x, y});
    return l;
}

// The ratio gets a tolerance because a frame measured in whole pixels can't match 1364 to 768
// (about 1.776) exactly. The height must be 768 almost to the last digit, since it is the side the
// design is fitted by; the width is left unchecked.
TEST_F(DesktopWindowTest, TheWindowHasTheDesignShapeAndTheDirectorFitsItByHeight) {
    const auto& frame = _director->getFrameSize();
    EXPECT_NEAR(frame.width / frame.height, 1364.0 / 768.0, 0.01);
    EXPECT_NEAR(_director->getWinSize().height, 768, 1e-9);
}

// One scene holds all the cases, spread out so that they don't touch. Every overlap has two
// probes, one where the squares cross and one where the lower square is alone, so a square that
// was not drawn at all can't pass for one that is covered.
TEST_F(DesktopWindowTest, ColourOpacityZOrderClippingAndVisibility) {
    auto scene = engine::Scene::create();
    scene->addChild(square({255, 0, 0, 255}, 100, 100));
    auto half = square({0, 0, 255, 255}, 300, 100);
    // 128 of 255 over the black background leaves blue at 255 * 128 / 255 = 128.
    half->setOpacity(128);
    scene->addChild(half);
    // Added first but drawn above: its z-order is higher.
    scene->addChild(square({0, 255, 0, 255}, 500, 100), 5);
    // White covers x 550 to 650 and y 150 to 250, green x 500 to 600 and y 100 to 200. They share
    // the point 575, 175, while 620, 220 is in white alone.
    scene->addChild(square({255, 255, 255, 255}, 550, 150), 1);
    auto panel = engine::ui::Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition({700, 100});
    panel->setClippingEnabled(true);
    // The child is 300 wide in a panel of 100, so without clipping it would reach x 1000 and
    // colour the probe at 900.
    panel->addChild(square({255, 255, 0, 255}, 0, 0, 300));
    scene->addChild(panel);
    auto hidden = square({255, 0, 255, 255}, 1000, 100);
    hidden->setVisible(false);
    scene->addChild(hidden);
    // A global z-order above the rest draws over a later sibling.
    auto global = square({0, 255, 255, 255}, 100, 300);
    // Cyan covers x 100 to 200 and the red square added after it 150 to 250. By order of adding,
    // red would win at 175; the global order has to overrule that.
    global->setGlobalZOrder(100);
    scene->addChild(global);
    scene->addChild(square({255, 0, 0, 255}, 150, 300));
    // A child below z-order 0 is drawn under its parent.
    auto parent = square({255, 255, 255, 255}, 400, 300);
    // The child's position is relative to its parent, so it covers x 450 to 550 against the
    // parent's 400 to 500. The probe at 475 is in both and the one at 525 is in the child alone.
    parent->addChild(square({255, 0, 0, 255}, 50, 0), -1);
    scene->addChild(parent);
    shoot(scene.get());

    expectNear(at(150, 150), {255, 0, 0}, "colour layer");
    expectNear(at(350, 150), {0, 0, 128}, "half opacity over black");
    expectNear(at(575, 175), {0, 255, 0}, "higher z-order on top");
    expectNear(at(620, 220), {255, 255, 255}, "lower z-order where nothing covers it");
    expectNear(at(750, 150), {255, 255, 0}, "inside the clipping panel");
    expectNear(at(900, 150), {0, 0, 0}, "clipped away outside the panel");
    expectNear(at(1050, 150), {0, 0, 0}, "hidden node");
    expectNear(at(175, 350), {0, 255, 255}, "global z-order over a later sibling");
    expectNear(at(225, 350), {255, 0, 0}, "the later sibling where nothing covers it");
    expectNear(at(475, 350), {255, 255, 255}, "parent over its child of negative z-order");
    expectNear(at(525, 350), {255, 0, 0}, "that child beyond its parent");
}

TEST_F(DesktopWindowTest, AScrollViewShowsItsContentAtTheScrolledPlaceCutToItsBounds) {
    auto scene = engine::Scene::create();
    auto list = engine::ui::ScrollView::create();
    list->setContentSize({200, 200});
    list->setPosition({100, 100});
    // The view shows 200 of the 600 units of content, so it covers y 100 to 300 in the scene and
    // the rest must be cut off.
    list->setInnerContainerSize({200, 600});
    scene->addChild(list);
    // Rows 100 high: red at the content's bottom, green 200 above it.
    list->addChild(square({255, 0, 0, 255}, 0, 0));
    // This row fills content y 200 to 300. With the content at its bottom it would stand at scene
    // y 300 to 400, just above the view, and the probe at 250 falls in the gap between the rows.
    list->addChild(square({0, 255, 0, 255}, 0, 200));
    list->jumpToBottom();  // the content's bottom edge on the view's bottom edge
    shoot(scene.get());
    expectNear(at(150, 150), {255, 0, 0}, "bottom row in view");
    expectNear(at(150, 250), {0, 0, 0}, "between rows");
    // Moves the content down by 150. The green row now covers 100 + 200 - 150 = 150 to 250 in the
    // scene, and the red one -50 to 50, wholly below the view's lower edge at 100.
    list->setInnerContainerPosition({0, -150});
    shoot(scene.get());
    expectNear(at(150, 120), {0, 0, 0}, "bottom row scrolled out below the view");
    expectNear(at(150, 170), {0, 255, 0}, "second row moved down with the content");
    expectNear(at(150, 290), {0, 0, 0}, "cut at the top of the view");
}

TEST_F(DesktopWindowTest, PicturesFromTheirFilesAndPlaceholdersForMissingOnes) {
    writePicture("pics/yellow.png", 64, 32, 255, 255, 0);
    writePicture("pics/cyan.jpg", 40, 40, 0, 255, 255);
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::create("pics/yellow.png");
    // The picture's own size came from the file.
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{64, 32}));
    // With the anchor in the lower left corner, scaling grows the picture up and to the right. At
    // scale 2 it covers x 100 to 228 and y 400 to 464, so 220, 455 is reached by the scaled
    // picture alone and 240 is beyond it.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({100, 400});
    sprite->setScale(2);
    scene->addChild(sprite);
    auto jpeg = engine::Sprite::create("pics/cyan.jpg");
    EXPECT_EQ(jpeg->getContentSize(), (engine::Size{40, 40}));
    jpeg->setAnchorPoint({0, 0});
    jpeg->setPosition({100, 600});
    scene->addChild(jpeg);
    auto missing = engine::ui::ImageView::create("pics/none.png");
    // Turns off taking the size from the picture, which doesn't exist here, so that the size set
    // next is the one that counts.
    missing->ignoreContentAdaptWithSize(false);
    missing->setContentSize({200, 100});
    missing->setPosition({500, 400});
    scene->addChild(missing);
    // A skeleton (a fish) has no art: the placeholder of its bounds, on its origin.
    auto fish = engine::SkeletonNode::create(std::make_shared<engine::SkeletonData>());
    fish->setPosition({900, 300});
    scene->addChild(fish);
    shoot(scene.get());

    expectNear(at(110, 410), {255, 255, 0}, "picture");
    expectNear(at(220, 455), {255, 255, 0}, "picture scaled twice");
    expectNear(at(240, 410), {0, 0, 0}, "beyond the scaled picture");
    expectNear(at(120, 620), {0, 255, 255}, "JPEG picture");
    Rgb p = at(505, 405);  // a corner of the placeholder, away from its label
    // Ranges are checked, not an exact colour: the placeholder has to be a dim fill, visible
    // against black, with blue at least as strong as red.
    EXPECT_GT(p.b, 40);
    EXPECT_LT(p.b, 120);
    EXPECT_GE(p.b, p.r);
    // Both points are 45 units from the origin on each axis, in opposite corners, so the
    // placeholder must be centred on it. The black probe at 960, 360 is 60 away, which limits its
    // size.
    for (const engine::Vec2 corner : {engine::Vec2{855, 255}, engine::Vec2{945, 345}}) {
        Rgb f = at(corner.x, corner.y);
        EXPECT_GT(f.b, 40) << "skeleton placeholder at " << corner.x << "," << corner.y;
        EXPECT_GE(f.b, f.r);
    }
    expectNear(at(960, 360), {0, 0, 0}, "beyond the skeleton's bounds");
}

TEST_F(DesktopWindowTest, PalettePicturesOpaqueOrNotScaledFadedAndTinted) {
    writePalettePicture("pics/opaque.png", 64, 32, {40, 200, 90, 255}, {200, 40, 90, 255});
    writePalettePicture("pics/holed.png", 64, 32, {255, 0, 0, 0}, {0, 0, 220, 255});
    auto scene = engine::Scene::create();
    // A white backdrop from x 600 to 1200. Over black, a faded picture would look just like a
    // darkened one and a transparent entry like a black one.
    scene->addChild(square({255, 255, 255, 255}, 600, 0, 600));
    auto place = [&](const char* file, double x, double y) {
        auto sprite = engine::Sprite::create(file);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({x, y});
        // At scale 3 the 64 by 32 picture becomes 192 by 96. Placed at x 100 it ends at 292 and
        // changes colour at 196, so the probes at 120, 260 and 320 fall left, right and beyond.
        sprite->setScale(3);
        scene->addChild(sprite);
        return sprite;
    };
    EXPECT_EQ(place("pics/opaque.png", 100, 100)->getContentSize(), (engine::Size{64, 32}));
    // Half opacity mixes in the white below: red is 40 * 128 / 255 + 255 * 127 / 255, about 147,
    // which is within the tolerance of the 148 expected.
    place("pics/opaque.png", 650, 100)->setOpacity(128);
    // The tint multiplies every channel by 128 / 255, so 40, 200, 90 becomes 20, 100, 45.
    place("pics/opaque.png", 100, 300)->setColor({128, 128, 128});
    // Entry 0 of this palette is red with alpha 0. If the palette's alpha were ignored, the left
    // half would come out red and not white.
    place("pics/holed.png", 650, 300);
    shoot(scene.get());
    expectNear(at(120, 150), {40, 200, 90}, "an opaque picture scaled, its left half");
    expectNear(at(260, 150), {200, 40, 90}, "its right half");
    expectNear(at(320, 150), {0, 0, 0}, "beyond it");
    expectNear(at(670, 150), {148, 227, 172}, "at half opacity over white");
    expectNear(at(120, 350), {20, 100, 45}, "tinted grey");
    expectNear(at(670, 350), {255, 255, 255}, "a transparent entry shows what lies under it");
    expectNear(at(800, 350), {0, 0, 220}, "an opaque entry of the same picture");
}

TEST_F(DesktopWindowTest, ButtonsShowTheirState) {
    writePicture("pics/normal.png", 100, 50, 200, 0, 0);
    writePicture("pics/pressed.png", 100, 50, 0, 0, 200);
    auto scene = engine::Scene::create();
    auto make = [&](double x, const std::string& pressed) {
        // The position is the button's centre: a picture 100 wide at x 100 ends at 150. The probes
        // 52 to the right of a centre are therefore 2 units past the edge.
        auto b = engine::ui::Button::create("pics/normal.png", pressed);
        b->setPosition({x, 500});
        scene->addChild(b);
        return b;
    };
    auto normal = make(100, "pics/pressed.png");
    auto pressed = make(300, "pics/pressed.png");
    pressed->setHighlighted(true);
    auto shaded = make(500, "");
    shaded->setHighlighted(true);
    auto disabled = make(700, "");
    disabled->setEnabled(false);
    auto zoomed = make(900, "");
    zoomed->setPressedActionEnabled(true);
    zoomed->setHighlighted(true);
    shoot(scene.get());
    expectNear(at(100, 500), {200, 0, 0}, "normal picture");
    expectNear(at(300, 500), {0, 0, 200}, "pressed picture");
    // 157 is about 0.785 of the picture's 200, and the disabled button's 100 is half of it, so the
    // two states can't be mistaken for each other.
    expectNear(at(500, 500), {157, 0, 0}, "pressed without a picture of its own: the normal one shaded");
    expectNear(at(700, 500), {100, 0, 0}, "disabled without a picture of its own: greyed");
    // Half the width is 50, so the button must grow by more than 4 per cent for this point to be
    // covered. The same offset on the button at rest has to be black.
    expectNear(at(900 + 52, 500), {157, 0, 0}, "the pressed action grows the button past its edge");
    expectNear(at(100 + 52, 500), {0, 0, 0}, "a button at rest ends at its edge");
}

TEST_F(DesktopWindowTest, ASliderShowsItsBarItsFilledPartAndItsKnob) {
    writePicture("pics/bar.png", 40, 10, 0, 0, 120);
    writePicture("pics/fill.png", 40, 10, 0, 160, 0);
    writePicture("pics/ball.png", 20, 20, 200, 0, 0);
    auto scene = engine::Scene::create();
    // 400 by 20 at half: the knob stands at x 200 of the slider.
    auto make = [&](double y, bool pictures) {
        auto s = engine::ui::Slider::create();
        // Much larger than the 40 by 10 pictures, so the bar and its filled part must be stretched
        // for the probes at x 150 and 450 to hit them.
        s->setContentSize({400, 20});
        s->setAnchorPoint({0, 0});
        s->setPosition({100, y});
        if (pictures) {
            s->loadBarTexture("pics/bar.png");
            s->loadProgressBarTexture("pics/fill.png");
            s->loadSlidBallTextures("pics/ball.png");
        }
        // Half of 400 is 200, which with the slider's x of 100 puts the knob at 300. The filled
        // part runs from 100 to 300 and the bare bar from there to 500.
        s->setPercent(50);
        scene->addChild(s);
    };
    make(500, true);
    make(300, false);
    shoot(scene.get());
    const struct {
        engine::Vec2 point;
        Rgb colour;
        const char* what;
    } probes[] = {
        {{150, 510}, {0, 160, 0}, "filled part, its picture"},
        {{450, 510}, {0, 0, 120}, "bar, its picture"},
        {{300, 510}, {200, 0, 0}, "knob, its picture"},
        {{300, 522}, {200, 0, 0}, "the knob stands out of the bar"},
        {{150, 310}, {255, 255, 255}, "filled part without a picture"},
        {{300, 310}, {255, 190, 40}, "knob without a picture"},
        {{300, 322}, {255, 190, 40}, "the plain knob stands out of the bar too"},
    };
    // The probes at y 522 and 322 are 2 units above the top of a 20 high bar. The knob has to be
    // drawn higher than the bar to reach them, although its own picture is also 20 high.
    for (const auto& p : probes) expectNear(at(p.point.x, p.point.y), p.colour, p.what);
}

TEST_F(DesktopWindowTest, TextsAreDrawnInTheirColour) {
    auto scene = engine::Scene::create();
    auto label = engine::Label::createWithSystemFont("金蛋 8888", "", 48);
    // Pure green, so red or blue in a sample can't come from the text colour. It would mean a
    // wrong colour or swapped channels.
    label->setTextColor({0, 255, 0, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition({100, 300});
    scene->addChild(label);
    shoot(scene.get());
    const auto& s = label->getContentSize();
    // Wider than the font size of 48, so the label was measured as more than a single narrow
    // glyph. Without a real size the loops below would sample next to nothing.
    ASSERT_GT(s.width, 48);
    int green = 0, other = 0;
    for (double x = 100; x < 100 + s.width; x += 2)
        for (double y = 300; y < 300 + s.height; y += 2) {
            Rgb c = at(x, y);
            // Smoothed edges over black give dark greens such as 0, 100, 0, which count as
            // neither. A grey such as 70, 70, 70 counts as other.
            if (c.g > 128 && c.r < 60 && c.b < 60) ++green;
            else if (c.r > 60 || c.b > 60) ++other;
        }
    // A low bar on purpose of the test being independent of glyph shapes, which differ from font
    // to font.
    EXPECT_GT(green, 20);
    EXPECT_EQ(other, 0);
}

// A digit strip draws each character as the cell at its distance from the
// start character: the strip's first cell is a sign ("x", ".", ...) that the
// text writes as its start character. A character the strip has no cell for
// leaves its place empty rather than drawing the raw character.
TEST_F(DesktopWindowTest, CharacterMapsShowTheCellsOfTheirCharacters) {
    // Three 20x30 cells: red for '/', green for '0', blue for '1'.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 60, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[3] = {SDL_MapRGBA(strip->format, 255, 0, 0, 255), SDL_MapRGBA(strip->format, 0, 255, 0, 255),
                               SDL_MapRGBA(strip->format, 0, 0, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        // Cells lie side by side from the left, 20 wide each, so cell i starts at x 20 * i.
        SDL_Rect cell{i * 20, 0, 20, 30};
        SDL_FillRect(strip, &cell, colours[i]);
    }
    ASSERT_EQ(IMG_SavePNG(strip, (_dir / "res" / "pics" / "digits.png").string().c_str()), 0);
    SDL_FreeSurface(strip);

    auto scene = engine::Scene::create();
    // The cell is the character's code less that of the start character. '/' is 47, '0' is 48 and
    // '1' is 49, which gives cells 0, 1 and 2. 'x' is 120, so it would need cell 73 of a strip
    // that has three.
    auto atlas = engine::ui::TextAtlas::create("1/0x", "pics/digits.png", 20, 30, "/");
    atlas->setAnchorPoint({0, 0});
    atlas->setPosition({100, 300});
    scene->addChild(atlas);
    auto label = engine::Label::createWithCharMap("pics/digits.png", 20, 30, '/');
    label->setString("0/");
    label->setAnchorPoint({0, 0});
    // Scaled cells are 40 by 60, so '0' covers x 100 to 140 and '/' 140 to 180. The probes at 120
    // and 160, at y 530, are their middles.
    label->setScale(2);
    label->setPosition({100, 500});
    scene->addChild(label);
    shoot(scene.get());

    const struct {
        double x, y;
        Rgb want;
        const char* what;
    } cases[] = {
        {110, 315, {0, 0, 255}, "atlas '1'"},       {130, 315, {255, 0, 0}, "atlas '/'"},
        {150, 315, {0, 255, 0}, "atlas '0'"},       {170, 315, {0, 0, 0}, "atlas 'x' has no cell"},
        {120, 530, {0, 255, 0}, "scaled label '0'"}, {160, 530, {255, 0, 0}, "scaled label '/'"},
    };
    for (const auto& c : cases) expectNear(at(c.x, c.y), c.want, c.what);
}

// Pushes a mouse event at a design-space point.
void pushMouse(Uint32 type, engine::Director& director, double x, double y) {
    // SDL reports the mouse in window coordinates with y downwards, so the point goes through the
    // same conversion as the screenshot probes.
    engine::Vec2 p = director.convertToUI({x, y});
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose type tells which member is valid, so motion and button events
    // must be filled in through different members.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
    }
    // SDL copies the event into its queue, so the local variable may go out of scope. Nothing
    // reacts until the window polls.
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    // The key symbol is the one key field filled in; modifiers, scan code and repeat count stay
    // zero.
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(DesktopWindowTest, PicturesInMemoryAndRichTextRuns) {
    auto image = engine::Image::create(40, 40);
    // Four bytes a pixel, in the order red, green, blue, alpha: 40 by 40 makes 6400 bytes. The
    // probe expects 0, 200, 255, so exchanged channels would show.
    for (size_t i = 0; i < image->data().size(); i += 4) {
        image->data()[i] = 0;
        image->data()[i + 1] = 200;
        image->data()[i + 2] = 255;
        image->data()[i + 3] = 255;
    }
    auto scene = engine::Scene::create();
    auto qr = engine::ImageSprite::createWithImage(image);
    ASSERT_TRUE(qr);
    qr->setPosition({200, 200});
    scene->addChild(qr);
    auto rich = engine::ui::RichText::createWithXML("<font color='#FF0000' size='40'>红字</font><font color='#0000FF' size='40'>蓝字</font>");
    ASSERT_TRUE(rich);
    rich->setAnchorPoint({0, 0});
    rich->setPosition({400, 200});
    scene->addChild(rich);
    shoot(scene.get());
    expectNear(at(200, 200), {0, 200, 255}, "picture held in memory");
    const auto& runs = rich->getRuns();
    // One run for each font element. This has to stop the test on failure because both runs are
    // indexed below.
    ASSERT_EQ(runs.size(), 2u);
    // Run boxes are relative to the rich text, whose lower left corner is at 400, 200, so that
    // offset is added to get scene points. The test returns a bool, which adds 0 or 1 for each
    // sample.
    auto count = [&](const engine::Rect& box, auto test) {
        int n = 0;
        for (double x = box.getMinX(); x < box.getMaxX(); x += 2)
            for (double y = box.getMinY(); y < box.getMaxY(); y += 2) n += test(at(400 + x, 200 + y));
        return n;
    };
    EXPECT_GT(count(runs[0].box, [](Rgb c) { return c.r > 128 && c.b < 60; }), 10);
    // No blue in the first box shows that the second run starts beyond it and was not drawn over
    // it.
    EXPECT_EQ(count(runs[0].box, [](Rgb c) { return c.b > 128; }), 0);
    EXPECT_GT(count(runs[1].box, [](Rgb c) { return c.b > 128 && c.r < 60; }), 10);
}

TEST_F(DesktopWindowTest, MouseEscapeTypingAndTheCloseButtonReachTheClient) {
    auto scene = engine::Scene::create();
    int clicks = 0, backKeys = 0, closes = 0;
    auto button = engine::ui::Button::create();
    // No picture gives this button a size, so it is set here. Centred on 300, 300 it covers x 200
    // to 400 and y 260 to 340.
    button->setContentSize({200, 80});
    button->setPosition({300, 300});
    button->addClickEventListener([&](core::Ref*) { ++clicks; });
    scene->addChild(button);
    auto box = engine::ui::EditBox::create({300, 50});
    box->setPosition({800, 300});
    scene->addChild(box);
    auto keys = engine::EventListenerKeyboard::create();
    // Adds 1 for the back key and 0 for any other, so the backspace released or pressed elsewhere
    // can't raise the count.
    keys->onKeyReleased = [&](engine::KeyCode code, engine::Event*) { backKeys += code == engine::KeyCode::KEY_BACK; };
    _director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene.get());
    _director->runWithScene(scene.get());
    // Handlers go by position: close, typed text, delete backwards, and a last one left empty. The
    // two text handlers use the focused box without a null check, so a box must have the focus
    // before text or a backspace is pushed.
    _window->setHandlers({[&] { ++closes; },
                          [](const std::string& t) { engine::ui::EditBox::getFocused()->insertText(t); },
                          [] { engine::ui::EditBox::getFocused()->deleteBackward(); },
                          {}});
    // One turn of the main loop: queued SDL events are handed on first, then the director advances
    // by a sixtieth of a second.
    auto frame = [&] {
        _window->pollEvents();
        _director->tick(1.0 / 60);
    };

    // A press and release on the button is a click; one that ends off it is not.
    pushMouse(SDL_MOUSEBUTTONDOWN, *_director, 300, 300);
    pushMouse(SDL_MOUSEBUTTONUP, *_director, 310, 305);
    frame();
    pushMouse(SDL_MOUSEBUTTONDOWN, *_director, 300, 300);
    // The pointer leaves the button before the release. The count is checked after both gestures,
    // so 1 means that the first was a click and this one was not.
    pushMouse(SDL_MOUSEMOTION, *_director, 600, 600);
    pushMouse(SDL_MOUSEBUTTONUP, *_director, 600, 600);
    frame();
    EXPECT_EQ(clicks, 1);

    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    // The listener counts releases, so the key-up event is what raises backKeys.
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    frame();
    EXPECT_EQ(backKeys, 1);

    // A click on the box focuses it; what is typed goes there.
    pushMouse(SDL_MOUSEBUTTONDOWN, *_director, 800, 300);
    pushMouse(SDL_MOUSEBUTTONUP, *_director, 800, 300);
    frame();
    // Stops the test when the box has no focus, because the text handler would then work on a null
    // pointer.
    ASSERT_EQ(engine::ui::EditBox::getFocused(), box.get());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Four bytes of UTF-8 and the terminator, which fits the fixed 32-byte buffer in SDL's text
    // event.
    std::strcpy(text.text.text, "鱼x");
    SDL_PushEvent(&text);
    // Queued behind the text and handled in the same poll. "鱼x" goes in first, then the backspace
    // takes off the "x", leaving one character of three bytes.
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(box->getText(), "鱼");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    frame();
    EXPECT_EQ(closes, 1);
}

}  // namespace
