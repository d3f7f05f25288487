/*
 * Preloads what a battle draws and plays, then replaces itself with the battle scene. Entering the
 * scene clears the caches and issues the whole load list; the atlases load asynchronously, and
 * their callbacks raise a loaded count that is measured against a requested count. That pair
 * drives the bar and, once it is level, schedules the end. An empty atlas list and a watchdog
 * timer are the other ways to the same ending. One flag keeps the end from being scheduled twice
 * and another keeps it from running twice, so these routes may overlap.
 */
#include "marlinor/Game/views/scene/FishLoadingScene.h"

#include <fmt/format.h>

#include "core/Log.h"
#include "engine/cache/Animation.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/Texture2D.h"
#include "engine/cache/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameInit.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/scene/GameScene.h"

namespace marlinor {

using engine::layout::LayoutLoader;
using engine::layout::seekWidget;

namespace {

const char* const kBackgrounds[] = {
    "marlinor/game/images/sceneback/sceneback0.png",
    "marlinor/game/images/sceneback/sceneback1.png",
};

const char* const kTextures[] = {
    "marlinor/game/images/Common/msgbox/ok.png",     "marlinor/game/images/Common/msgbox/cancel.png",
    "marlinor/game/images/Common3/dialog/bg.png",    "marlinor/game/images/Common3/dialog/bg_2.png",
    "marlinor/game/images/sunvale/book/imgNormalFrame.png", "marlinor/game/images/sunvale/book/imgBossFrame.png",
};

const char* const kAtlases[] = {
    "marlinor/game/images/battle/fight_bg/fight_bg.png",
    "marlinor/game/images/sunvale/bullet.png",
    "animation/plist_csi/receive_rewards_ani_2.png",
    "marlinor/game/images/fish/marlinor.png",
    "marlinor/game/images/fishnet/fishnet_0.png",
    "marlinor/game/images/fishnet/fishnet_1.png",
    "marlinor/game/images/fishnet/fishnet_2.png",
    "marlinor/game/images/fishnet/fishnet_3.png",
    "marlinor/game/images/cannon/cannon.png",
    "marlinor/game/images/cannon/timeliness_cannon.png",
    "marlinor/game/images/cannon/vip_cannon.png",
    "marlinor/game/images/game/coin.png",
    "marlinor/game/images/drop_item/dropItem.png",
    "marlinor/game/images/use_bomb_layer/use_bomb_layer.png",
    "marlinor/game/images/NewCannon/cannon_skill_effect.png",
    "marlinor/game/images/game/game.png",
    "marlinor/game/images/NewBomb/NewBomb.png",
    "marlinor/game/images/NewBombEffect/chuanci/chuanci.png",
    "marlinor/game/images/NewBombEffect/d4/d4.png",
    "marlinor/game/images/NewBombEffect/xishou/xishou.png",
    "marlinor/game/images/NewBombEffect/yan5/yan5.png",
};

const char* const kMusic[] = {
    "sunvaleSound/back_1.mp3",    "sunvaleSound/back_2.mp3",  "sunvaleSound/back_3.mp3",
    "sunvaleSound/back_4.mp3",    "sunvaleSound/back_boss.mp3", "sunvaleSound/sl_bgm.mp3",
    "sunvaleSound/sL_dj.mp3",     "sunvaleSound/runeFrozen.mp3", "sunvaleSound/runeSummon.mp3",
};

// Effect names between the numbered catch sounds and the numbered fire sounds.
const char* const kEffectsMiddle[] = {
    "CatchBigFish", "DropCoin", "Explosion", "NBombExplosion", "NBombWarning", "Skill41024", "Skill41025",
    "EffectBig", "FinalExplode", "count_down", "LaunchBomb", "HitBomb", "WaitingFinalExplode", "WaitingLaunch",
    "RichEffectBig", "open", "close", "click", "surf", "switch", "color_wheel", "draw_countdown", "draw_shuffle",
    "draw_flop", "hit_0", "sunvale_fire",
};

// The hero skill sounds; lvdongbin's is preloaded twice, as the list has always done.
const char* const kEffectsLast[] = {
    "chujiangwang_skill", "dianmu_skill", "dizangpusa_skill", "erlangshen_skill", "guanshengdijun_skill",
    "guoshanyaowang_skill", "huntiandasheng_skill", "jinchanzi_skill", "jindexingjun_skill", "jinzha_skill",
    "lvdongbin_skill", "lvdongbin_skill", "niumowang_skill", "pingdengwang_skill", "qitiandasheng_skill",
    "shenlongdaxia_skill", "shuidexingjun_skill", "xiaoyuzhou_skill", "yechawang_skill", "yumiangongzhu_skill",
    "hero_rolling", "Shaky_gold",
};

void preloadEffectNamed(const std::string& name) { GameSoundMgr::preloadEffect("sunvaleSound/" + name + ".mp3"); }

// An atlas's frame list sits beside its picture under the same name, so "cannon/cannon.png" gives
// "cannon/cannon.plist". Only the last ".png" is replaced, and a path without one comes back
// unchanged.
std::string plistOf(const std::string& path) {
    std::string out = path;
    const auto at = out.rfind(".png");
    if (at != std::string::npos) out.replace(at, 4, ".plist");
    return out;
}

}  // namespace

core::RefPtr<FishLoadingScene> FishLoadingScene::create() { return core::make<FishLoadingScene>(); }

void FishLoadingScene::registerLayer() {
    // What is stored is a factory, not a scene: each call of the lambda builds a fresh loading
    // scene.
    GameInit::layers().add("FishLoadingScene", [] { return core::RefPtr<engine::Node>(create()); });
}

// Builds the screen only. Loading waits for onEnter, so a scene that is made but never shown
// requests nothing.
FishLoadingScene::FishLoadingScene() {
    setName("FishLoadingScene");
    _rootNode = LayoutLoader::addLayout(this, kLayout, engine::Director::getInstance()->getWinSize());
    _panelKun = seekWidget<engine::ui::Layout>(_rootNode.get(), "panelKun");
    _panelYao = seekWidget<engine::ui::Layout>(_rootNode.get(), "panelYao");
    _nodeKun = SpineMgr::getNodeSkeleton("kun", 1);
    // Without a skeleton the screen just lacks its figure; the loading does not depend on it.
    if (_nodeKun) {
        _nodeKun->setPosition(0, 0);
        // A negative x scale mirrors the figure left to right.
        _nodeKun->setScaleX(-1);
        _panelKun->addChild(_nodeKun.get());
    }
    // The bar is the root's own child, not any node of that name further down.
    _slider = nullptr;
    for (const auto& child : _rootNode->getChildren())
        if (child->getName() == "loading_slider") _slider = dynamic_cast<engine::ui::LoadingBar*>(child.get());
    // Searches the whole layout by name when no direct child of the root was a loading bar.
    if (!_slider) _slider = seekWidget<engine::ui::LoadingBar>(_rootNode.get(), "loading_slider");
    _requested = 0;
    _loaded = 0;
}

void FishLoadingScene::onEnter() {
    engine::Layer::onEnter();
    // Has to come before startLoad: emptying the caches afterwards would throw away the textures
    // it had just put there.
    Utility::clearAllResourceCache();
    startLoad();
}

// Completions of loads still pending never reach this scene.
void FishLoadingScene::onExit() {
    engine::TextureCache::getInstance()->unbindAllImageAsync();
    engine::Layer::onExit();
}

void FishLoadingScene::startLoad() {
    auto* paths = FishPathManager::getInstance();
    paths->loadPathFromFile(kPathFile);
    paths->setSceneSize(engine::Director::getInstance()->getWinSize());

    auto* textures = engine::TextureCache::getInstance();
    // The default format is shared by textures made from here on. RGB565 takes 16 bits a pixel and
    // has no alpha, which suits full-screen backgrounds; it must go back to RGBA8888 before the
    // next pictures, or they would lose their transparency.
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGB565);
    for (const char* path : kBackgrounds) textures->addImage(path);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    for (const char* path : kTextures) textures->addImage(path);

    for (const char* path : kAtlases) loadSpriteFrame(path, true);

    for (const char* path : kMusic) GameSoundMgr::preloadMusic(path);
    // Both ends of these ranges are included: catch_big_0 to catch_big_15 makes 16 sounds,
    // catch_mid 8 and fire 10.
    for (int i = 0; i <= 15; ++i) preloadEffectNamed(fmt::format("catch_big_{}", i));
    for (int i = 0; i <= 7; ++i) preloadEffectNamed(fmt::format("catch_mid_{}", i));
    for (const char* name : kEffectsMiddle) preloadEffectNamed(name);
    for (int i = 0; i <= 9; ++i) preloadEffectNamed(fmt::format("fire_{}", i));
    for (const char* name : kEffectsLast) preloadEffectNamed(name);

    // Every atlas missing: nothing will complete, so the loading ends now.
    if (_requested == 0) {
        _slider->setPercent(100);
        // The end goes through the timer here too, so the scene is not replaced from inside its
        // own onEnter.
        scheduleEnd();
        return;
    }
    // Covers completions that stay away. With 20 of 21 atlases in, the bar stands at about 95
    // percent and the two counts never meet, so this timer is what moves on to the battle.
    scheduleOnce(
        [this](double) {
            // The normal end is already on its way, so the watchdog leaves it alone.
            if (_endScheduled) return;
            GC_WARN("FishLoadingScene: {} of {} atlases in after {} s, loading ends with what arrived", _loaded,
                    _requested, kWatchdogTime);
            _slider->setPercent(100);
            endLoad();
        },
        kWatchdogTime, "loadWatchdog");
}

// Requests one atlas and registers its frames on completion. A file that is absent is logged and
// never counted, so it cannot hold the bar back.
void FishLoadingScene::loadSpriteFrame(const std::string& path, bool antiAlias) {
    if (!engine::theFileUtils().isFileExist(path)) {
        GC_LOG("{} is not exsit", path);
        return;
    }
    // Counted before the request goes out, so a completion cannot find more atlases loaded than
    // requested.
    ++_requested;
    // The callback holds the scene weakly: a pending load does not keep it alive, and once it has
    // gone the result is ignored.
    core::WeakRef<FishLoadingScene> self(this);
    engine::TextureCache::getInstance()->addImageAsync(path, [self, path, antiAlias](engine::Texture2D* texture) {
        if (auto scene = self.lock()) {
            if (texture) {
                if (antiAlias)
                    texture->setAntiAliasTexParameters();
                else
                    texture->setAliasTexParameters();
                // The frames go in before the count rises, because the last completion leads to
                // loadAllAni, which looks frames up by name.
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistOf(path), texture);
            }
            scene->onAtlasLoaded(path, antiAlias, texture != nullptr);
        }
    });
}

// An atlas that yields no texture is counted as done: its frames are simply
// absent, and the bar still reaches its end.
void FishLoadingScene::onAtlasLoaded(const std::string& path, bool, bool gotTexture) {
    if (!gotTexture) GC_LOG("{}is not exsit", path);
    ++_loaded;
    updateProgress();
}

// Works on the same two counters as the atlases, so a picture requested here takes its share of
// the bar. It registers no sprite frames.
void FishLoadingScene::loadImage(const std::string& path, bool antiAlias) {
    ++_requested;
    core::WeakRef<FishLoadingScene> self(this);
    engine::TextureCache::getInstance()->addImageAsync(path, [self, path, antiAlias](engine::Texture2D* texture) {
        auto scene = self.lock();
        if (!scene) return;
        if (!texture) {
            GC_LOG("{}is not exsit", path);
            return;
        }
        if (antiAlias)
            texture->setAntiAliasTexParameters();
        else
            texture->setAliasTexParameters();
        ++scene->_loaded;
        scene->updateProgress();
    });
}

void FishLoadingScene::updateProgress() {
    // The 100.0 makes the division a floating one: 5 of 21 gives about 23.8, where integers would
    // drop the fraction. The test keeps a zero count out of the divisor.
    if (_requested > 0) _slider->setPercent(100.0 * _loaded / _requested);
    if (_loaded >= _requested) scheduleEnd();
}

// Runs endLoad after kEndDelay, outside the load callback that completed the list. The flag turns
// repeated calls into nothing, and the watchdog is stopped because the end is now certain to be
// tried.
void FishLoadingScene::scheduleEnd() {
    if (_endScheduled) return;
    _endScheduled = true;
    unschedule("loadWatchdog");
    scheduleOnce([this](double) { endLoad(); }, kEndDelay, "endLoad");
}

// Builds an animation from numbered frames and stores it under a name. Numbers are padded to two
// digits, so "coin" from 1 to 11 reads coin_01.png to coin_11.png. A missing frame is logged and
// skipped, which shortens the animation but does not stop it from being stored.
void FishLoadingScene::loadOneAni(const std::string& name, const std::string& prefix, int first, int last,
                                  double delay, unsigned loops) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto animation = engine::Animation::create();
    for (int i = first; i <= last; ++i) {
        const std::string frameName = fmt::format("{}_{:02d}.png", prefix, i);
        auto* frame = frames->getSpriteFrameByName(frameName);
        if (!frame) {
            GC_LOG("{} is nil", frameName);
            continue;
        }
        animation->addSpriteFrame(frame);
    }
    animation->setLoops(loops);
    animation->setDelayPerUnit(delay);
    engine::AnimationCache::getInstance()->addAnimation(animation, name);
}

// Needs the atlas frames in the cache. One pass of coin_roll is 11 frames of 0.05 s, or 0.55 s,
// and its five loops take 2.75 s.
void FishLoadingScene::loadAllAni() {
    loadOneAni("coin_roll", "coin", 1, 11, 0.05, 5);
    loadOneAni("btn_effect", "btn_effect", 1, 12, 0.083, 5);
}

void FishLoadingScene::endLoad() {
    // The delayed end and the watchdog both lead here; only the first to arrive builds a battle
    // scene.
    if (_ended) return;
    _ended = true;
    unschedule("loadWatchdog");
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    loadAllAni();
    engine::PhysicsShapeCache::getInstance()->addShapesWithFile(kPhysicsBodies);
    // If no program could be made, nothing is stored under the shader's name and the battle still
    // starts.
    if (auto program = engine::GLProgram::createWithFilenames(kShadowVsh, kShadowFsh))
        engine::GLProgramCache::getInstance()->addGLProgram(program, kShadowShader);

    auto scene = engine::PhysicsScene::createWithPhysics();
    scene->setName(kBattleSceneName);
    scene->getPhysicsWorld()->setGravity({0, 0});
    // Must precede GameScene::create, whose constructor already makes widgets by name.
    GameScene::registerWidgets();
    scene->addChild(GameScene::create().get());
    // Leaving this scene runs its onExit, which unbinds loads still pending after a watchdog end.
    engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace marlinor
