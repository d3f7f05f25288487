#pragma once
// The fishing app's utility functions: node lookup and replacement in
// layouts, touch and key wiring, grid alignment of scroll and list views,
// amount and time formatting, and the guards around the hall's event hub.
// Its node lookup is the layout loader's, in its own order (direct children
// first, the root itself never matches).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/EventListener.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class EditBox;
class TextField;
class Widget;
class ListView;
}  // namespace engine::ui

namespace engine {
class ProgressTimer;
}

namespace marlinor {

class LayerBase;

struct TouchHandlers {
    std::function<bool(engine::Touch*, engine::Event*)> onTouchBegin;
    std::function<void(engine::Touch*, engine::Event*)> onTouchMoved;
    std::function<void(engine::Touch*, engine::Event*)> onTouchEnded;
    std::function<void(engine::Touch*, engine::Event*)> onTouchCancelled;
};

// An amount for showing with a unit picture: the number itself below 10000
// (unit -1), else a text with unit 0 (万) or 1 (亿).
struct FixUnitAmount {
    core::Value value;
    int unit = -1;
};

struct HourlyTime {
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
};

class Utility {
public:
    static constexpr const char* kClickSound = "sunvaleSound/click.mp3";

    // ---- nodes ----
    // A direct child of that name first, otherwise each child's subtree in
    // child order (the layout loader's lookup in that order). Strict: a
    // widget the layout lacks is logged, reported and answered by a detached
    // placeholder of the kind asked for.
    static engine::Node* seekChildByName(engine::Node* node, std::string_view name) {
        return seekChildByName<engine::Node>(node, name);
    }
    template <class T>
    static T* seekChildByName(engine::Node* node, std::string_view name) {
        return engine::layout::seekWidget<T>(node, name, engine::layout::SeekOrder::ChildrenFirst);
    }
    // The same where the code copes with the widget's absence: nothing when
    // absent, of another kind, or the name is empty.
    static engine::Node* seekOptionalChildByName(engine::Node* node, std::string_view name) {
        return seekOptionalChildByName<engine::Node>(node, name);
    }
    template <class T>
    static T* seekOptionalChildByName(engine::Node* node, std::string_view name) {
        return engine::layout::seekOptionalWidget<T>(node, name, engine::layout::SeekOrder::ChildrenFirst);
    }
    // Appends every descendant whose name contains key, each before its own descendants.
    static void seekChildrenByKey(engine::Node* node, std::string_view key, std::vector<engine::Node*>& list);
    // The new node takes the named placeholder's position, rotation and
    // visibility and its place (the placeholder is removed), or is added to
    // parent when there is no placeholder.
    static core::RefPtr<engine::Node> replaceNodeByName(engine::Node* parent, std::string_view name, int z,
                                                        const std::function<core::RefPtr<engine::Node>()>& create);
    // The named widget's tap plays the click sound, then calls fn; the widget, or
    // nothing when the layout has none (looked up as an optional widget).
    static engine::ui::Widget* addClickEventForChild(engine::Node* node, std::string_view name, std::function<void()> fn);
    static void adpatParentSize(engine::Node* node, double dx, double dy);
    // A one-by-one touch listener bound to node (scene-graph priority) calling
    // the handlers given; swallowing is the caller's to set.
    static core::RefPtr<engine::EventListenerTouchOneByOne> registerTouchEventListener(engine::Node* node,
                                                                                         TouchHandlers handlers);
    static core::RefPtr<engine::EventListenerKeyboard> registerKeyboardEventListener(
        engine::Node* node, std::function<void(engine::KeyCode, engine::Event*)> onKeyReleased);
    static engine::Vec2 convertToTargetNodeSpace(engine::Node* node, engine::Node* target);
    // The timeline that runs on the named descendant under its own tag (the
    // layout loader runs a node's timeline so); null when there is none.
    static engine::layout::ActionTimeline* seekAniByName(engine::Node* node, std::string_view name);
    // The layout's node with its timeline running on it, not playing.
    static std::pair<core::RefPtr<engine::Node>, core::RefPtr<engine::layout::ActionTimeline>> createNodeAndAni(
        std::string_view layoutPath);
    // Sets the text of a label widget (Text, TextAtlas or TextBMFont); false for another node.
    static bool setLabelText(engine::Node* label, const std::string& text);
    // The named label below root shows the text; the named picture below root
    // shows the file (at the picture's own size when naturalSize). Strict lookups.
    static void setChildText(engine::Node* root, std::string_view name, const std::string& text);
    static void setChildImage(engine::Node* root, std::string_view name, const std::string& file, bool naturalSize = false);

    // ---- one-shot animations ----
    // Every descendant whose name contains "ani" plays its timeline "ani" in a loop.
    static void playAllAniInNode(engine::Node* node);
    // Anchor, scale to scale in time / 1.5 s, wait 1.5 s, back to 1 in time s.
    static void playCloseupAni(engine::Node* node, const engine::Vec2& anchor, double time, double scale);
    // The layout's timeline played once at position; the parent removes the
    // node after the timeline's length (frames at 60 a second).
    static core::RefPtr<engine::Node> showAni(engine::Node* parent, std::string_view layoutPath,
                                              const engine::Vec2& position, int z = 0, bool fullScreen = false);
    // A particle system from the file at position, removed when it finishes.
    static core::RefPtr<engine::Node> showParticle(engine::Node* parent, const std::string& file,
                                                   const engine::Vec2& position);
    // An effect file's node, anchored at its centre, and its animation manager.
    static engine::layout::EffectNode getccbiNodeAndAniMgr(std::string_view path);
    // A clipping node (stencil picture, threshold 0.5) showing the picture at
    // node's place, added to node's parent at z -1; node is hidden.
    static core::RefPtr<engine::Node> clipAndSetImg(engine::Node* node, const std::string& image,
                                                    const std::string& stencil, double scale = 1);
    // A cool-down sweep in place of a layout's shadow picture: a reversed
    // radial progress of the same picture, size, place and order, at 0 %,
    // named name; the shadow is removed. Nothing when shadow is nothing.
    static core::RefPtr<engine::ProgressTimer> replaceByRadialSweep(engine::Node* shadow, const std::string& name);
    // Posts "ShowGuideLayer" with the node's rectangle in world space and the tip.
    static void showGuideLayerForNode(engine::Node* node, const std::string& tip);

    // ---- scroll and list views ----
    // The named list view with its item at index as the item model, emptied,
    // its scroll bar shown only when asked.
    static engine::ui::ListView* seekListviewByName(engine::Node* node, std::string_view name, int index = 0,
                                                    bool scrollBar = false);
    static void alignItemsAverageInListview(engine::ui::ListView* view);

    // ---- texts ----
    // An edit box in the text field's place (its size read with the text "1"),
    // taking its anchor, position, placeholder, font size and colour.
    static engine::ui::EditBox* replaceTextFieldByEditBox(engine::ui::TextField* field, int maxLength, int inputMode,
                                                          std::optional<int> inputFlag = std::nullopt);
    static std::optional<engine::Color4B> analyzeHexadecimalColor(std::optional<std::string_view> text, uint8_t alpha);
    // Empty pieces are kept; an empty separator gives the text as one piece.
    static std::vector<std::string> splitStr(std::string_view text, std::string_view separator);
    static FixUnitAmount convertNumForFixUnit(double amount);
    // The fishing app's name shortening (the seat panel's rule, not the
    // hall's): a character beyond ASCII counts 2 columns, any other 1; once
    // the columns pass 11 the name is cut after that character and "..."
    // follows (also when nothing is left after it). Characters are whole
    // UTF-8 sequences, never cut inside.
    static std::string getShortName(std::string_view name);
    static HourlyTime convertTimeToHourly(int64_t seconds);

    // ---- the current user ----
    struct VipInfo {
        bool isFrozen = false;
        int64_t level = 0;
        int64_t point = 0;
    };
    // The aristocrat record of kind 1; zeros when the runtime has none.
    static VipInfo getSelfVipInfo();
    static int64_t getItemAmount(int64_t itemId);
    // (seconds left, never below 0; expiry in Unix seconds); (0, 0) when not held.
    static std::pair<int64_t, int64_t> getItemExpiredTime(int64_t itemId);
    static HourlyTime getItemRemainTimeHourly(int64_t itemId);
    static constexpr int64_t kRedPacketItem = 41030;
    static int64_t getSelfRedPkgCount() { return getItemAmount(kRedPacketItem); }
    // The first skin of the cannon-skin table equipped in the cannon slot; 0 when none is.
    static int64_t getCurrentCannonSkinId();
    // The bound mobile number; masked keeps the first 3 and last 4 characters.
    static std::optional<std::string> getMobileInfo(bool masked);

    // (icon path, name) of a reward: type 11 diamonds, 0 wealth, 2 the bag
    // table's row of the item; otherwise the default icon and the given name.
    struct BagRow {
        std::string image;
        std::string name;
    };
    static std::pair<std::string, std::string> getRewardIconPathAndName(int type, int64_t itemId,
                                                                        std::optional<std::string> name = std::nullopt);
    // The bag table answers type 2 (nothing for an item it has no row of).
    static void setBagRowLookup(std::function<std::optional<BagRow>(int64_t itemId)> lookup);

    // ---- purchases ----
    // The shop's offer that covers a V币 shortfall (its price in yuan, and the
    // row handed to the payment dialog); the shop table answers it.
    struct GoldOffer {
        int64_t price = 0;
        core::Value row;
    };
    static void setFixedGoldOfferLookup(std::function<std::optional<GoldOffer>(int64_t shortfall)> lookup);
    // Reacts to a mall purchase result: the V币 shortfall offer, the VIP limits
    // and freeze, success, or the result's text as a toast.
    static void excuteMallBuyResult(int result, int64_t price, std::function<void()> onSuccess = {});
    static constexpr const char* kStartPay = "LayerPay.startPay";

    // ---- gates and clean-up ----
    // The real-name gate before a game or a payment (channels whose name holds
    // "HuaWei" ask their user plug-in). The channel name comes from source.
    static void checkRealName(std::function<void()> onPass);
    static void setAppChannelSource(std::function<std::string()> source);
    // Releases the engine's caches between battles; the battle adds its own
    // (the fish-path manager) with addResourceCleanup.
    static void clearAllResourceCache();
    static void addResourceCleanup(const std::string& name, std::function<void()> cleanup);
    // Renders the layer's main panel (moved to the origin) into a PNG of that
    // name in the writable folder; nothing without a layer or a panel. False
    // when nothing was written. The Windows desktop says where it went.
    static bool captureView(LayerBase* layer, const std::string& fileName);
    // Prints how long fn took, in milliseconds.
    static void printFunctionUseTime(const std::function<void()>& fn, const std::string& label);

    // ---- tables (JSON) ----
    static size_t getTableCellCount(const core::Json& table);
    static bool isInclude(const core::Json& table, const core::Json& value);

    // ---- the hall's event hub ----
    // Nothing registered or sent for an absent id: one log line with the call's place.
    static void registerHallEvent(std::optional<int> eventId, core::Ref* owner,
                                  std::function<void(const core::Args&)> handler);
    static void triggerHallEvent(std::optional<int> eventId, const core::Args& args = {});
};

}  // namespace marlinor
