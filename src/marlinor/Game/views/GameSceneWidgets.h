#pragma once
// The battle scene's head-up widgets as the scene drives them: one interface
// per widget kind, with the operations the scene calls, and a factory
// registry by class name through which the widgets' own classes take their
// places ("UserPanel", "NodeRoleCannon", ...; each factory gets the seat view,
// or -1 for a widget of the whole screen). A class nobody registered is
// stood in by a small node of this file that keeps what it was told, so the
// battle runs, and tests read what the scene asked of its widgets.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace runtime {
class GameUser;
}

namespace marlinor {

class NodeMonster;

class GameSceneWidgets {
public:
    using Registry = core::FactoryRegistry<core::RefPtr<engine::Node>, int>;
    static Registry& factories();

    // The seat's cannon.
    struct Cannon {
        virtual ~Cannon() = default;
        virtual void setSkinId(int64_t skinId) = 0;
        virtual int64_t getSkinId() const = 0;
        virtual int getLevel() const = 0;
        virtual void setLevel(int level) = 0;
        virtual bool isFiring() const = 0;
        virtual bool getIsPlayAni() const = 0;
        virtual bool isMultiShots() const = 0;
        virtual double getGunRotation() const = 0;
        virtual void setTowardsPos(const engine::Vec2& point) = 0;
        virtual bool isLockingFish() const = 0;
        virtual NodeMonster* getLockFish() const = 0;
        virtual void fire() = 0;
        virtual void setDouble(bool on) = 0;
        virtual void reset() = 0;
        // A new multiple when the wealth no longer pays the present one, else nothing.
        virtual std::optional<int64_t> autoResetLevel(int64_t wealth, int64_t minimum, double factor) = 0;
        virtual int64_t getNeedBullet() const = 0;
        // The fire position in world space (where the distance to the aim is measured from).
        virtual engine::Vec2 getFirePosition() const = 0;
        std::function<void(int level)> funcChangeCannon;
        std::function<void()> eventPanelRole;
    };
    struct SeatPanel {
        virtual ~SeatPanel() = default;
        virtual void setName(const std::string& name) = 0;
        virtual void setWealth(int64_t amount) = 0;
        virtual int64_t getWealth() const = 0;
        virtual void setUserHead(int64_t skinId) = 0;
    };
    struct PlayerCard {
        virtual ~PlayerCard() = default;
        virtual void resetWithUser(runtime::GameUser* user) = 0;
        virtual void setSkinId(int64_t skinId) = 0;
        virtual void show() = 0;
        virtual void hide() = 0;
    };
    struct ReliefMarker {
        virtual ~ReliefMarker() = default;
        virtual void show() = 0;
        virtual void hide() = 0;
        virtual void addClickEventListener(std::function<void()> hook) = 0;
    };
    struct TipBar {
        virtual ~TipBar() = default;
        virtual void showTip(const std::string& text) = 0;
    };
    struct BombDrawer {
        virtual ~BombDrawer() = default;
        // The hook's answer tells whether the button starts its cool-down by itself.
        std::function<bool(int64_t bombId)> funcUseBomb;
        virtual void onBtnToggle() = 0;
    };
    struct CountDown {
        virtual ~CountDown() = default;
        virtual void setCountDownCallFunc(std::function<void()> hook) = 0;
    };
    struct RageGauge {
        virtual ~RageGauge() = default;
        virtual engine::Rect getToughRect() const = 0;
        virtual bool isFull() const = 0;
        virtual void playBurnAni() = 0;
    };
    struct SkillRange {
        virtual ~SkillRange() = default;
        virtual void resetWithSkinId(int64_t skinId) = 0;
    };

    // The stand-ins, each a node keeping what it was told.
    struct StandInCannon : engine::Node, Cannon {
        void setSkinId(int64_t id) override { skinId = id; }
        int64_t getSkinId() const override { return skinId; }
        int getLevel() const override { return level; }
        void setLevel(int l) override { level = l; }
        bool isFiring() const override { return firing; }
        bool getIsPlayAni() const override { return playAni; }
        bool isMultiShots() const override { return multiShots; }
        double getGunRotation() const override { return gunRotation; }
        void setTowardsPos(const engine::Vec2& point) override {
            towards = point;
            ++turns;
        }
        bool isLockingFish() const override { return lockFish != nullptr; }
        NodeMonster* getLockFish() const override { return lockFish; }
        void fire() override {
            ++shots;
            firing = true;  // its interval; tests end it
        }
        void setDouble(bool on) override { isDouble = on; }
        void reset() override {
            ++resets;
            level = 0;
        }
        std::optional<int64_t> autoResetLevel(int64_t wealth, int64_t minimum, double factor) override {
            lastAutoReset = {wealth, minimum, factor};
            return autoResetAnswer;
        }
        int64_t getNeedBullet() const override { return needBullet; }
        engine::Vec2 getFirePosition() const override { return convertToWorldSpace({0, 0}); }

        int64_t skinId = 0;
        int level = 1;
        bool firing = false, playAni = false, multiShots = false, isDouble = false;
        double gunRotation = 0;
        engine::Vec2 towards;
        int turns = 0, shots = 0, resets = 0;
        NodeMonster* lockFish = nullptr;
        std::optional<int64_t> autoResetAnswer;
        struct AutoReset {
            int64_t wealth = 0, minimum = 0;
            double factor = 0;
        } lastAutoReset;
        int64_t needBullet = 1;
    };
    struct StandInSeatPanel : engine::Node, SeatPanel {
        void setName(const std::string& n) override { shownName = n; }
        void setWealth(int64_t amount) override { wealth = amount; }
        int64_t getWealth() const override { return wealth; }
        void setUserHead(int64_t id) override { headSkin = id; }
        std::string shownName;
        int64_t wealth = 0, headSkin = 0;
    };
    struct StandInPlayerCard : engine::Node, PlayerCard {
        void resetWithUser(runtime::GameUser* user) override;
        void setSkinId(int64_t id) override { skinId = id; }
        void show() override { setVisible(true); }
        void hide() override { setVisible(false); }
        std::string nickName;
        int64_t wealth = 0, skinId = 0;
    };
    struct StandInReliefMarker : engine::Node, ReliefMarker {
        void show() override { setVisible(true); }
        void hide() override { setVisible(false); }
        void addClickEventListener(std::function<void()> hook) override { tap = std::move(hook); }
        std::function<void()> tap;
    };
    struct StandInTipBar : engine::Node, TipBar {
        void showTip(const std::string& text) override { tips.push_back(text); }
        std::vector<std::string> tips;
    };
    struct StandInBombDrawer : engine::Node, BombDrawer {
        void onBtnToggle() override { beOut = !beOut; }
        bool beOut = false;
    };
    struct StandInCountDown : engine::Node, CountDown {
        void setCountDownCallFunc(std::function<void()> hook) override { callFunc = std::move(hook); }
        std::function<void()> callFunc;
    };
    struct StandInRageGauge : engine::Node, RageGauge {
        engine::Rect getToughRect() const override { return touchRect; }
        bool isFull() const override { return full; }
        void playBurnAni() override { ++burns; }
        engine::Rect touchRect{0, 0, 0, 0};
        bool full = false;
        int burns = 0;
    };
    struct StandInSkillRange : engine::Node, SkillRange {
        void resetWithSkinId(int64_t id) override { skinId = id; }
        int64_t skinId = 0;
    };

    // The registered class's node, or the stand-in of that interface (a plain
    // node for a widget the scene only places).
    template <class Interface, class StandIn>
    static core::RefPtr<engine::Node> make(const std::string& className, int view) {
        if (auto made = factories().create(className, view); made && dynamic_cast<Interface*>(made.get())) return made;
        auto standIn = core::make<StandIn>();
        static_cast<engine::Node*>(standIn.get())->setName(className);
        return standIn;
    }
    static core::RefPtr<engine::Node> makePlain(const std::string& className, int view);
    // The widget as one of the interfaces or classes, or null.
    template <class T>
    static T* as(const core::RefPtr<engine::Node>& node) {
        return dynamic_cast<T*>(node.get());
    }

    // The layout's named places, looked up strictly: one the layout lacks is
    // reported to the layout loader's missing-widget handler, and the widget is
    // then added to the parent instead.
    struct Slots {
        engine::Node* seek(engine::Node* parent, const std::string& name) const;
        // Puts widget in place of the named placeholder at stacking order z.
        core::RefPtr<engine::Node> replace(engine::Node* parent, const std::string& name, int z,
                                           const core::RefPtr<engine::Node>& widget) const;
    };
};

}  // namespace marlinor
