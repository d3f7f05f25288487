#pragma once
// The configuration manager's getters for the JSON files the hall ships. Each
// file is read at the first call and the same object is returned for the rest
// of the process: a screen that edits a returned list edits it for every later
// caller. Some getters keep only the entries of the app's distribution channel.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace hall {

class ConfigJsonGetters {
public:
    // The app's distribution channel name ("release" by default) and the name
    // of the app's own game for share texts. The start-up points both at their
    // services; until then the channel is "release".
    using TextSource = std::function<std::string()>;
    void setAppChannelSource(TextSource source) { _appChannel = std::move(source); }
    void setShareGameNameSource(TextSource source) { _shareGameName = std::move(source); }
    std::string appChannel() const;

    core::Json& getBlackPayChannelJson();
    core::Json& getSignInJson();
    core::Json& getNewContactJson();
    core::Json& getQuickStartJson();
    core::Json& getShopListJson();
    core::Json& getShopGoldJson();
    core::Json& getShopWealthJson();
    core::Json& getShopBatteryJson();
    core::Json& getAdvertJson();
    core::Json& getRedDecJson();
    core::Json& getShareInfo();
    core::Json& getAwardJson();
    core::Json& getPopupJson();
    core::Json& getRechargeJson();
    core::Json& getDiamondJson();
    core::Json& getFirstRechargeJson();
    core::Json& getLotteryJson();
    core::Json& getApproachJson();
    core::Json& getPrizeJson();
    core::Json& getReliefJson();
    core::Json& getMoneyBoxJson();
    core::Json& getFortuneCatJson();
    core::Json& getActivityJson();
    core::Json& getCollectionLotteryJson();
    core::Json& getRankJson();
    core::Json& getExtraActivityJson();
    core::Json& getTopBtnsJson();
    core::Json& getBottomBtnsJson();
    core::Json& getBottomBtnsMiddleJson();
    core::Json& getBottomBtnsRightJson();
    core::Json& getAllBtnNameJson();
    core::Json& getGeographyJson();
    core::Json& getPaymentJson();
    core::Json& getFaceJson();

    bool isPluginBtnDeploy(std::string_view pluginName);

    // The containment test: a listed name counts when the app channel text holds it.
    static bool channelContains(std::string_view appChannel, const core::Json& name);

private:
    using Cache = std::shared_ptr<core::Json>;  // null until the first call
    template <class Fill>
    core::Json& cached(Cache& cache, Fill fill);
    core::Json& wholeFile(Cache& cache, std::string_view file);
    core::Json& memberList(Cache& cache, std::string_view file, std::string_view member);
    core::Json& sortedList(Cache& cache, std::string_view file, std::string_view member, std::string_view sortKey);
    core::Json& shopChoice(Cache& cache, std::string_view exFile, std::string_view plainFile, std::string_view member);

    TextSource _appChannel;
    TextSource _shareGameName;

    Cache _blackPayChannelJson, _signInJson, _newContactJson, _quickStartJson, _shopListJson, _shopGoldJson,
        _shopWealthJson, _shopBatteryJson, _advertJson, _redDecJson, _shareInfo, _awardJson, _popupJson,
        _rechargeJson, _diamondJson, _firstRechargeJson, _lotteryJson, _approachJson, _prizeJson, _reliefJson,
        _moneyBoxJson, _fortuneCatJson, _activityJson, _collectionLotteryJson, _rankJson, _extraActivityJson,
        _topBtnsJson, _bottomBtnsJson, _bottomBtnsMiddleJson, _bottomBtnsRightJson, _allBtnNameJson, _geographyJson,
        _paymentJson, _faceJson;
};

}  // namespace hall
