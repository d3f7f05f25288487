#pragma once
// The private-room list dialog: the page of the user's open boxes (tap a row
// to join, share to invite) and the records page (records of the web API,
// newest first, five at a time; a record's rounds, a round's replay).
//
// Reached from the game-box hall's list and record buttons and from the
// per-game box dialog.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "runtime/ChannelPlugins.h"
#include "runtime/GameBoxInfo.h"

namespace hall {

namespace game_box {
// The replay file of a round under the writable folder, or nothing when the
// game id is not a whole number or the save id is not 1 to 64 letters, digits,
// "_" or "-" (a save id from the web must not lead out of "GameReplay/").
std::optional<std::string> replayPath(const std::string& writable, const core::Json& gameId, const core::Json& saveId);
// Whether a downloaded file is the replay of (gameId, saveId): its name is the
// save id's file and its folder the game's, not merely a part of the path.
bool isReplayOf(const std::string& path, int64_t gameId, const std::string& saveId);
// The records query's game list: the app's game, then each known valid box game that is not it.
std::string recordGameList(int64_t appGameId);
// What a box share sends.
runtime::StrStrMap shareInfo(const runtime::GameBoxInfo& box, const std::string& gameName);
}  // namespace game_box

class GameBoxListLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_box_list_layer";
    static constexpr int kRecordPage = 1;
    static constexpr int kPageSize = 5;

    static core::RefPtr<GameBoxListLayer> createWithData(int page = 0);

    void onEnter() override;

    // The hub's events.
    void onUpdateGameBoxInfo(runtime::GameBoxInfo* box, bool isUpdate);
    void onBoxRecordList();
    void onReplayDownloaded(const std::string& path);
    // The overview list reached its bottom.
    void onOverviewBottom();

    int recordsShown() const { return _shown; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void closeDialog();
    void showPage(int page);
    void fillBoxRow(engine::ui::Widget* row, const runtime::GameBoxInfo& box, int position, bool full);
    void refreshBoxRows(int from);
    void showBoxCount();
    void updateOverview();
    void appendRecordRows(bool scrolled);
    void showRounds(const core::Json& record);
    void replay(int64_t gameId, const std::string& saveId);
    void share(const runtime::GameBoxInfo& box);
    void showWaiting(bool on);
    void addPlayerColumns(engine::ui::Widget* row, const std::vector<std::pair<std::string, int64_t>>& players,
                          double (*centre)(size_t k, size_t count));

    engine::Node* _bg = nullptr;
    engine::Node* _createdPage = nullptr;
    engine::Node* _recordPage = nullptr;
    engine::Node* _createdMarker = nullptr;
    engine::Node* _recordMarker = nullptr;
    engine::ui::ListView* _boxList = nullptr;
    engine::ui::ListView* _overview = nullptr;
    engine::ui::ListView* _rounds = nullptr;
    core::RefPtr<engine::ui::Widget> _boxRow, _recordRow, _roundRow;
    engine::Node* _tipImg = nullptr;
    engine::Node* _listPanel = nullptr;
    engine::Node* _recordTip = nullptr;
    int _page = 0;
    int _wanted = kPageSize;
    int _shown = 0;
    bool _appending = false;
    std::optional<std::string> _builtStamp;  // the time stamp the overview was built for
    std::optional<int64_t> _roundsOf;
    std::optional<std::pair<int64_t, std::string>> _replayAsked;
    core::WeakRef<engine::Node> _waiting;
};

}  // namespace hall
