#pragma once
// The own-rank row of a ranking panel: the user's face, nickname, rank (or
// the not-ranked mark), the status strip of the panel's kind, the buttons that
// enter or leave the ranking, and the one that opens the signature editor.
// It reads and changes MySelf of the store's rankActiveList.
#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "plugin/vexoPluginRank/RankKind.h"

namespace hall::vexoPluginRank {

class NodeSelfRankItem : public engine::Node {
public:
    static constexpr const char* kLayout = "ui/hall/nodeSelfRankItem";

    static core::RefPtr<NodeSelfRankItem> create(RankKind kind);

    void updateInfo();
    void onChangeEnterRank(bool enter);
    void onEditRBStatusCallback(bool ok, const core::Json& reply);
    void onBtnModifyProclaim();

    bool pending() const { return _pending; }

private:
    void init(RankKind kind);
    // The buttons as the status gives them: enter while out, leave while in.
    void showStatusButtons(const core::Json& status);

    RankKind _kind = RankKind::Wealth;
    engine::Node* _root = nullptr;
    engine::ui::Widget* _enter = nullptr;
    engine::ui::Widget* _exit = nullptr;
    bool _pending = false;
};

}  // namespace hall::vexoPluginRank
