#pragma once
// Stand-in of the monster book until the battle features are built:
// created with the room session id, then shown.
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class LayerMonsterBook : public engine::Node {
public:
    static core::RefPtr<LayerMonsterBook> create(int sessionId);
    explicit LayerMonsterBook(int sessionId) : _sessionId(sessionId) { setVisible(false); }

    void show() { setVisible(true); }
    int sessionId() const { return _sessionId; }

private:
    int _sessionId;
};

}  // namespace marlinor
