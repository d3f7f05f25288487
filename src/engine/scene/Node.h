#pragma once
// The node tree: every scene, layer, sprite, label and widget is a Node.
// A parent owns its children; everything a node registers with the frame
// (scheduled callbacks, actions, event listeners) is bound to the node: it is
// paused while the node is out of the running scene and ends with the node.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Action;
class ActionManager;
class Scene;

class Node : public core::Ref {
public:
    static constexpr int INVALID_TAG = -1;
    using Children = std::vector<core::RefPtr<Node>>;
    // Node events by name: "enter", "exit", "enterTransitionFinish",
    // "exitTransitionStart", "cleanup".
    using NodeEventHandler = std::function<void(const std::string& event)>;
    using UpdateFunc = std::function<void(double dt)>;

    static core::RefPtr<Node> create();
    Node();
    ~Node() override;

    // ---- the tree ----
    void addChild(Node* child) { addChildNode(child, child ? child->_localZOrder : 0, INVALID_TAG, nullptr); }
    void addChild(Node* child, int localZOrder) { addChildNode(child, localZOrder, INVALID_TAG, nullptr); }
    void addChild(Node* child, int localZOrder, int tag) { addChildNode(child, localZOrder, tag, nullptr); }
    void addChild(Node* child, int localZOrder, const std::string& name) { addChildNode(child, localZOrder, INVALID_TAG, &name); }
    template <class T, class... A>
    void addChild(const core::RefPtr<T>& child, A&&... more) {
        addChild(static_cast<Node*>(child.get()), std::forward<A>(more)...);
    }

    // Children in drawing order: by local z-order, then by the order they were added.
    virtual const Children& getChildren() const;
    virtual size_t getChildrenCount() const { return getChildren().size(); }
    // The child at a 0-based position in drawing order, or null.
    Node* getChildAt(size_t index) const;
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(std::string_view name) const;
    template <class T>
    T* getChildByName(std::string_view name) const { return dynamic_cast<T*>(getChildByName(name)); }

    Node* getParent() const { return _parent; }
    Scene* getScene() const;
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    void sortAllChildren() const;

    // ---- identity ----
    const std::string& getName() const { return _name; }
    virtual void setName(std::string_view name) { _name = std::string(name); }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& p) { _position = p; placementChanged(); }
    void setPosition(double x, double y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(double x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(double y) { setPosition(Vec2{_position.x, y}); }
    double getPositionX() const { return _position.x; }
    double getPositionY() const { return _position.y; }
    // Anchor in fractions of the content size; the position places this point.
    virtual void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; placementChanged(); }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    // Scenes and layers are placed by their corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; placementChanged(); }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size) { _contentSize = size; placementChanged(); }
    const Size& getContentSize() const { return _contentSize; }

    void setScale(double s) { setScaleX(s); setScaleY(s); }
    void setScale(double sx, double sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(double s) { _scaleX = s; turnChanged(); }
    virtual void setScaleY(double s) { _scaleY = s; turnChanged(); }
    // The x scale, as a single scale is read (a mirrored node keeps its sign).
    double getScale() const { return _scaleX; }
    double getScaleX() const { return _scaleX; }
    double getScaleY() const { return _scaleY; }
    // Degrees, clockwise. Rotation skew turns the two axes apart.
    void setRotation(double degrees) { _rotationX = _rotationY = degrees; turnChanged(); }
    double getRotation() const { return _rotationX; }
    void setRotationSkewX(double degrees) { _rotationX = degrees; turnChanged(); }
    void setRotationSkewY(double degrees) { _rotationY = degrees; turnChanged(); }
    double getRotationSkewX() const { return _rotationX; }
    double getRotationSkewY() const { return _rotationY; }
    void setSkewX(double degrees) { _skewX = degrees; turnChanged(); }
    void setSkewY(double degrees) { _skewY = degrees; turnChanged(); }
    double getSkewX() const { return _skewX; }
    double getSkewY() const { return _skewY; }

    // Parent space <- node space, and world space <- node space. Both are
    // kept from their last use until something they depend on changes.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    // The same, measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const { return convertToWorldSpace(nodePoint + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const { return convertToNodeSpace(worldPoint) - getAnchorPointInPoints(); }
    // The content rectangle in the parent's space (axis-aligned around it).
    Rect getBoundingBox() const;
    // The content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // ---- look ----
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    // Opacity after a cascading parent's own displayed opacity is applied.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setGlobalZOrder(double z) { _globalZOrder = z; }
    double getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // ---- life in the running scene ----
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Ends everything bound to this node and its children (actions, timers, listeners).
    virtual void cleanup();
    void setNodeEventHandler(NodeEventHandler handler) { _nodeEventHandler = std::move(handler); }
    // Runs call once when the node next leaves the running scene (at the end of
    // its onExit), then forgets it: how a registry that outlives the node (the
    // hall's hub) ends the node's registrations with its life in the scene.
    // One call per key; a later add under the key replaces it, and the key's
    // owner withdraws it with removeExitObserver when it ends first.
    void addExitObserver(const void* key, std::function<void()> call);
    void removeExitObserver(const void* key);

    // Pausing stops this node's timers, actions and listeners until resume().
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    // Running in the scene and not paused: what the frame asks before calling.
    bool isActive() const { return _running && !_paused; }

    // ---- actions ----
    Action* runAction(Action* action);
    template <class T>
    T* runAction(const core::RefPtr<T>& action) { runAction(static_cast<Action*>(action.get())); return action.get(); }
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduling ----
    // Calls update(dt) every frame, in priority order (lower first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    // Calls fn every frame instead of update().
    void scheduleUpdate(UpdateFunc fn, int priority);
    void unscheduleUpdate();
    virtual void update(double dt) { (void)dt; }
    // Every interval seconds (0: every frame) under a key; a later one under
    // the same key replaces it.
    void schedule(UpdateFunc fn, double interval, const std::string& key);
    void schedule(UpdateFunc fn, double interval, unsigned repeat, double delay, const std::string& key);
    void scheduleOnce(UpdateFunc fn, double delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // ---- components ----
    void addComponent(core::RefPtr<Component> component);
    Component* getComponent(std::string_view name) const;
    void removeComponent(std::string_view name);

    // A deep copy of this node and its children (widgets copy their listeners too).
    core::RefPtr<Node> cloneTree() const;

protected:
    // The one place children are added; containers (scroll views) redirect it.
    virtual void addChildNode(Node* child, int localZOrder, int tag, const std::string* name);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void fireNodeEvent(const char* event);
    // A fresh node of the same kind, with this node's own properties.
    virtual core::RefPtr<Node> createCloneInstance() const;
    void copyNodeProperties(const Node& from);
    // Clones of the children, added to copy the way addChild adds them.
    virtual void copyChildrenTo(Node* copy) const;
    // Runs on the copy once its children are in (widgets copy listeners here).
    virtual void afterClone(const Node& from) { (void)from; }

private:
    friend class ActionManager;

    // The drawing walk and the contact world both read every moving node's
    // transform each frame: the turn (rotation, scale and skew, with its sines
    // and cosines) is kept until one of them changes, and the world transform
    // until this node's placement or any ancestor's changes. A node whose
    // world is stale has only stale descendants, so marking stops at the
    // first one already marked.
    void turnChanged() { _turnStale = true; placementChanged(); }
    void placementChanged() {
        if (!_worldStale) worldChanged();
    }
    // Marks this node's world and its descendants' as stale.
    void worldChanged();
    const AffineTransform& turn() const;

    std::string _name;
    int _tag = INVALID_TAG;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    double _scaleX = 1, _scaleY = 1;
    double _rotationX = 0, _rotationY = 0;
    double _skewX = 0, _skewY = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable bool _turnStale = true;
    mutable bool _worldStale = true;
    mutable AffineTransform _turn;     // valid unless _turnStale (no move part)
    mutable AffineTransform _toWorld;  // valid unless _worldStale
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    int _localZOrder = 0;
    double _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;
    bool _running = false;
    bool _paused = false;

    Node* _parent = nullptr;
    mutable Children _children;
    mutable bool _reorderDirty = false;
    std::vector<core::RefPtr<Action>> _actions;
    // The manager that steps these actions, this node's place in its list,
    // and a count of changes to _actions: the step walks the list in place
    // for as long as nothing but the step itself has changed it.
    ActionManager* _actionHost = nullptr;
    uint32_t _actionSlot = 0;
    uint32_t _actionEdits = 0;
    std::vector<core::RefPtr<Component>> _components;
    NodeEventHandler _nodeEventHandler;
    struct ExitObserver {
        const void* key;
        std::function<void()> call;
    };
    // Behind a pointer: few nodes have one, and every node pays for the field.
    std::unique_ptr<std::vector<ExitObserver>> _exitObservers;
};

}  // namespace engine
