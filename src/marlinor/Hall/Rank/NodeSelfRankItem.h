#pragma once
// The player's own row at the top of a ranking panel: face, nickname, rank
// or the not-ranked mark, the status of the ranking's kind, and the buttons
// that join or leave the ranking (not on the catch-fish ranking). It reads
// MySelf of the stored ranking (rankActiveList of the data store) and writes
// its join status back there.
//
// Each join or leave is answered in the order sent; an answer sets the
// stored status to what its own request asked, so after join then leave the
// store ends as the server does, whichever answers come first.
#include <cstdint>
#include <deque>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace marlinor::rank {

class NodeSelfRankItem : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/rank/nodeSelfRankItem.csb";
    static constexpr int kVictory = 4;
    static constexpr int kActivity = 5;
    static constexpr int kCatchFish = 8;

    static core::RefPtr<NodeSelfRankItem> create(int kind);

    void updateInfo();
    void onChangeEnterRank(bool join);
    void handleRequestChangeEnterRankStatus(bool ok, const core::Json& reply);

    int kind() const { return _rankingIndex; }
    size_t pending() const { return _sent.size(); }

    void onEnter() override;
    void onExit() override;

private:
    void init(int kind);
    void showButtons(bool joined);

    int _rankingIndex = kActivity;
    engine::Node* _root = nullptr;
    engine::ui::Widget* _join = nullptr;
    engine::ui::Widget* _leave = nullptr;
    std::deque<int> _sent;  // the status each request still unanswered asked for
};

// MySelf of the stored ranking (an empty object when none).
core::Json& storedSelf();
// The face, medal or number of a rank row (own or listed): 1 to 3 a medal,
// above 3 the number, else neither; answers whether it is ranked.
bool showRank(engine::Node* row, int64_t rank);
// The score in an amount box ("numScore", "imgUnit") in the panels' format.
void showScore(engine::Node* box, int64_t score);

}  // namespace marlinor::rank
