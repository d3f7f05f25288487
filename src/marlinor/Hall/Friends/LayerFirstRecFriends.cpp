/*
 * Fills a grid with recommended players and lets the player add the whole batch or ask for another
 * one. Entering the layer registers the answer handler and sends the request; the answer is kept
 * in _sysRecFriends, and the rows are built from it by cloning the sample row that initUI took out
 * of the list. _friendIndex runs on through that array across rows, so a new batch has to reset
 * the index, the array and the list together.
 */
#include "marlinor/Hall/Friends/LayerFirstRecFriends.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Friends/FriendModels.h"
#include "marlinor/Hall/Friends/LayerUserInfo.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;

LayerFirstRecFriends::~LayerFirstRecFriends() = default;

void LayerFirstRecFriends::initUI(const core::Args&) {
    auto* list = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listFriends");
    // The sample row has to be cloned before the list is cleared, since every later row is a clone
    // of it.
    _rowModel = list->getItem(0)->clone();
    list->removeAllItems();
    auto click = [] { GameSoundMgr::playEffect(Utility::kClickSound); };
    Utility::addClickEventForChild(_rootNode.get(), "btnAllAdd", [this, click] {
        click();
        onBtnAllAdd();
    });
    Utility::addClickEventForChild(_rootNode.get(), "btnChangeBatch", [this, click] {
        click();
        onBtnChangeBatch();
    });
}

void LayerFirstRecFriends::onEnter() {
    LayerBase::onEnter();
    // Registered before the request goes out, so that the answer finds its handler.
    theSunvaleMicroServiceApi->registerEventHandler(
        SunvaleMicroServiceApi::EVENT_GET_FIRST_SYS_RECOMMEND_LIST, this,
        [this](const core::Args& v) { getSysRecFriends(core::arg(v, 0).toBool(), core::arg(v, 1).json()); });
    request();
}

void LayerFirstRecFriends::onExit() {
    theSunvaleMicroServiceApi->removeEventHandler(this);
    LayerBase::onExit();
}

void LayerFirstRecFriends::request() {
    runtime::WaitingLayer::show(true);
    theSunvaleMicroServiceApi->requestGetFirstSysRecommendList(kLimit);
}

void LayerFirstRecFriends::getSysRecFriends(bool ok, const core::Json& answer) {
    // Closed before the checks below, so a failed answer does not leave the waiting layer up.
    runtime::WaitingLayer::show(false);
    if (!ok || !core::jsonTruthy(core::member(answer, "success"))) return;
    const core::Json& list = core::member(core::member(answer, "data"), "friend_list");
    _sysRecFriends = list.is_array() ? list : core::Json::array();
    setSysRecommendFriends();
}

// Appends to the list without clearing it, so it counts on an empty list and a _friendIndex of 0.
// With 7 users the third row shows index 6 in friend_1 and hides friend_2 and friend_3.
void LayerFirstRecFriends::setSysRecommendFriends() {
    auto* list = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listFriends");
    for (int r = 0; r < kRows; ++r) {
        auto row = static_cast<ui::Widget*>(_rowModel.get())->clone();
        for (int c = 1; c <= kCols; ++c) {
            auto* cell = Utility::seekChildByName(row.get(), "friend_" + std::to_string(c));
            // A cell past the answer's users stays empty.
            if (_friendIndex >= _sysRecFriends.size()) {
                cell->setVisible(false);
                continue;
            }
            // A copy of the record, because the click handler keeps it after _sysRecFriends has
            // been replaced.
            const core::Json user = _sysRecFriends[_friendIndex++];
            auto* face = Utility::seekChildByName<ui::ImageView>(cell, "imgFace");
            face->loadTexture(runtime::theAppDelegateBase->loadFace(core::jsonInt(core::member(user, "custom_face_id")),
                                                                   core::jsonInt(core::member(user, "face_id"))));
            face->setTouchEnabled(true);
            face->addClickEventListener([user](core::Ref*) { LayerUserInfo::open(core::Value(user)); });
            Utility::setLabelText(Utility::seekChildByName(cell, "textName"),
                                  friends::withoutReturns(core::jsonText(core::member(user, "nick_name"))));
        }
        list->pushBackCustomItem(row);
    }
}

void LayerFirstRecFriends::onBtnAllAdd() {
    hall::screenServices().toast(std::string(hall::ClientString::STRING_CONTACT_ALLADD));
    for (const auto& user : _sysRecFriends) runtime::thePlazaSession->SendAddFriend(core::jsonInt(core::member(user, "user_id")), "");
    hide();
}

void LayerFirstRecFriends::onBtnChangeBatch() {
    // Left at 9, the index would already be past a new batch of 9 and each cell would be hidden.
    _friendIndex = 0;
    Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listFriends")->removeAllItems();
    _sysRecFriends = core::Json::array();
    request();
}

}  // namespace marlinor
