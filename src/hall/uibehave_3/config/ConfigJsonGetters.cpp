#include "hall/uibehave_3/config/ConfigJsonGetters.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/GameClientLibUtil.h"

namespace hall {

namespace {

const char* const kReleaseChannel = "release";
const char* const kDefaultShareIcon = "images/addin/game/logo/icon.png";

core::Json readFile(std::string_view file) { return GameClientLibUtil::readJsonToTable(file); }

// The named member as a list; absent gives an empty list, and so does a
// member of another shape (logged, since only a broken file has one).
core::Json listMember(const core::Json& file, std::string_view member, std::string_view fileName) {
    if (!file.is_object()) {
        GC_WARN("{}: not an object of lists, {} read as empty", fileName, member);
        return core::Json::array();
    }
    const core::Json& m = core::member(file, member);
    if (m.is_array()) return m;
    if (!core::isAbsent(m)) GC_WARN("{}: {} is not a list, read as empty", fileName, member);
    return core::Json::array();
}

// Ascending by the key; an entry without a numeric key goes last, and equal
// keys keep their file order, so a slip in one entry cannot reorder the rest.
void sortByKey(core::Json& list, std::string_view key, std::string_view fileName) {
    if (!list.is_array() || list.empty()) return;
    bool missing = false;
    auto keyOf = [&](const core::Json& entry) {
        auto n = core::jsonNumber(core::member(entry, key));
        if (!n) missing = true;
        return n;
    };
    std::stable_sort(list.begin(), list.end(), [&](const core::Json& a, const core::Json& b) {
        auto ka = keyOf(a), kb = keyOf(b);
        if (!ka || !kb) return ka.has_value() && !kb.has_value();
        return *ka < *kb;
    });
    if (missing) GC_WARN("{}: an entry lacks {}, placed last", fileName, key);
}

bool isAllText(const core::Json& j) { return j.is_string() && j.get_ref<const std::string&>() == "all"; }

// A non-empty list holding a name that the app channel contains.
bool listContainsChannel(const core::Json& channels, std::string_view appChannel) {
    if (!channels.is_array()) return false;
    return std::any_of(channels.begin(), channels.end(),
                       [&](const core::Json& name) { return ConfigJsonGetters::channelContains(appChannel, name); });
}

std::string fullPathOr(std::string_view name) {
    std::string full = engine::theFileUtils().fullPathForFilename(name);
    return full.empty() ? std::string(name) : full;
}

}  // namespace

std::string ConfigJsonGetters::appChannel() const { return _appChannel ? _appChannel() : kReleaseChannel; }

bool ConfigJsonGetters::channelContains(std::string_view appChannel, const core::Json& name) {
    return name.is_string() && appChannel.find(name.get_ref<const std::string&>()) != std::string_view::npos;
}

template <class Fill>
core::Json& ConfigJsonGetters::cached(Cache& cache, Fill fill) {
    if (!cache) cache = std::make_shared<core::Json>(fill());
    return *cache;
}

core::Json& ConfigJsonGetters::wholeFile(Cache& cache, std::string_view file) {
    return cached(cache, [&] { return readFile(file); });
}

core::Json& ConfigJsonGetters::memberList(Cache& cache, std::string_view file, std::string_view member) {
    return cached(cache, [&] { return listMember(readFile(file), member, file); });
}

core::Json& ConfigJsonGetters::sortedList(Cache& cache, std::string_view file, std::string_view member,
                                          std::string_view sortKey) {
    return cached(cache, [&] {
        core::Json list = listMember(readFile(file), member, file);
        sortByKey(list, sortKey, file);
        return list;
    });
}

// Outside the release channel the "Ex" file's entries for this channel win;
// when the "Ex" file has none at all, the plain file is taken as it is.
core::Json& ConfigJsonGetters::shopChoice(Cache& cache, std::string_view exFile, std::string_view plainFile,
                                          std::string_view member) {
    return cached(cache, [&] {
        std::string channel = appChannel();
        core::Json list = core::Json::array();
        bool filter = false;
        if (channel != kReleaseChannel) {
            list = listMember(readFile(exFile), member, exFile);
            filter = true;
        }
        if (list.empty()) {
            list = listMember(readFile(plainFile), member, plainFile);
            filter = false;
        }
        if (!filter) return list;
        core::Json kept = core::Json::array();
        for (const core::Json& entry : list)
            if (GameClientLibUtil::isVaileAppChannel(core::member(entry, "channels"), channel)) kept.push_back(entry);
        return kept;
    });
}

core::Json& ConfigJsonGetters::getBlackPayChannelJson() {
    return wholeFile(_blackPayChannelJson, "recharge/black_pay_channel.json");
}
core::Json& ConfigJsonGetters::getSignInJson() { return wholeFile(_signInJson, "signin/signin.json"); }
core::Json& ConfigJsonGetters::getNewContactJson() {
    return wholeFile(_newContactJson, "plugin/vexoPluginNewContact/newContactTask.json");
}
core::Json& ConfigJsonGetters::getQuickStartJson() { return wholeFile(_quickStartJson, "hallAds/quickStart.json"); }
core::Json& ConfigJsonGetters::getShopListJson() {
    return sortedList(_shopListJson, "shops/shoplist.json", "newshop", "sortId");
}
core::Json& ConfigJsonGetters::getShopGoldJson() {
    return shopChoice(_shopGoldJson, "shops/goldItemsEx.json", "shops/goldItems.json", "golditems");
}
core::Json& ConfigJsonGetters::getShopWealthJson() {
    return shopChoice(_shopWealthJson, "shops/wealthItemsEx.json", "shops/wealthItems.json", "wealthitems");
}
core::Json& ConfigJsonGetters::getShopBatteryJson() {
    return shopChoice(_shopBatteryJson, "shops/batteryItemsEx.json", "shops/batteryItems.json", "batteryitems");
}
core::Json& ConfigJsonGetters::getAdvertJson() { return wholeFile(_advertJson, "hallAds/ads.json"); }
core::Json& ConfigJsonGetters::getRedDecJson() { return memberList(_redDecJson, "items/redDec.json", "dec"); }

core::Json& ConfigJsonGetters::getShareInfo() {
    return cached(_shareInfo, [&] {
        core::Json info = readFile("config/ShareInfo.json");
        if (!info.is_object()) info = core::Json::object();
        const core::Json& image = core::member(info, "imagePath");
        if (image.is_string() && !image.get_ref<const std::string&>().empty())
            info["imagePath"] = fullPathOr(image.get_ref<const std::string&>());
        else
            info["imagePath"] = fullPathOr(kDefaultShareIcon);
        const core::Json& text = core::member(info, "text");
        if (text.is_string() && !text.get_ref<const std::string&>().empty()) {
            // Done once: the cached text keeps the name of this first call.
            std::string filled = text.get<std::string>();
            filled =
                core::replaceAll(std::move(filled), "$GameName$", _shareGameName ? _shareGameName() : std::string());
            info["text"] = filled;
        }
        return info;
    });
}

core::Json& ConfigJsonGetters::getAwardJson() { return memberList(_awardJson, "award/award.json", "awards"); }
core::Json& ConfigJsonGetters::getPopupJson() {
    return sortedList(_popupJson, "config/popup.json", "popups", "sortId");
}

core::Json& ConfigJsonGetters::getRechargeJson() {
    return cached(_rechargeJson, [&] {
        std::string channel = appChannel();
        core::Json list = core::Json::array();
        if (channel != kReleaseChannel)
            list = listMember(readFile("recharge/rechargeEx.json"), "recharges", "recharge/rechargeEx.json");
        if (list.empty()) list = listMember(readFile("recharge/recharge.json"), "recharges", "recharge/recharge.json");
        core::Json kept = core::Json::array();
        for (const core::Json& entry : list) {
            const core::Json& channels = core::member(entry, "channels");
            if (core::isAbsent(channels) || isAllText(channels) || listContainsChannel(channels, channel))
                kept.push_back(entry);
        }
        return kept;
    });
}

core::Json& ConfigJsonGetters::getDiamondJson() {
    return memberList(_diamondJson, "recharge/diamond.json", "diamonds");
}
core::Json& ConfigJsonGetters::getFirstRechargeJson() {
    return wholeFile(_firstRechargeJson, "recharge/first_recharge.json");
}
core::Json& ConfigJsonGetters::getLotteryJson() { return wholeFile(_lotteryJson, "lottery/lottery.json"); }
core::Json& ConfigJsonGetters::getApproachJson() {
    return sortedList(_approachJson, "lottery/approach.json", "approaches", "sortId");
}
core::Json& ConfigJsonGetters::getPrizeJson() { return memberList(_prizeJson, "prize/prizes.json", "prizes"); }
core::Json& ConfigJsonGetters::getReliefJson() {
    return memberList(_reliefJson, "images/ReliefFund/reliefConfig.json", "relief");
}
core::Json& ConfigJsonGetters::getMoneyBoxJson() { return wholeFile(_moneyBoxJson, "images/MoneyBox/moneyBox.json"); }
core::Json& ConfigJsonGetters::getFortuneCatJson() {
    return wholeFile(_fortuneCatJson, "images/FortuneCat/fortuneCat.json");
}

core::Json& ConfigJsonGetters::getActivityJson() {
    return cached(_activityJson, [&] {
        const char* file = "activities/uibehave_3/activities.json";
        core::Json list = listMember(readFile(file), "activities", file);
        sortByKey(list, "sortId", file);
        std::string channel = appChannel();
        core::Json kept = core::Json::array();
        // Unlike recharges, an activity that names no channels is shown nowhere.
        for (const core::Json& entry : list) {
            const core::Json& channels = core::member(entry, "channels");
            if (isAllText(channels) || listContainsChannel(channels, channel)) kept.push_back(entry);
        }
        return kept;
    });
}

core::Json& ConfigJsonGetters::getCollectionLotteryJson() {
    return wholeFile(_collectionLotteryJson, "lottery/collection_lottery.json");
}
core::Json& ConfigJsonGetters::getRankJson() { return memberList(_rankJson, "ranks/ranks.json", "ranks"); }

core::Json& ConfigJsonGetters::getExtraActivityJson() {
    return cached(_extraActivityJson, [&] {
        const char* file = "images/addin/hall/extra_activity/extra_activity.json";
        core::Json chosen = listMember(readFile(file), "extraActivity", file);
        std::string channel = appChannel();
        for (const core::Json& entry : chosen) {
            const core::Json& c = core::member(entry, "channel");
            if (isAllText(c) || channelContains(channel, c)) {
                chosen = core::Json(entry);
                break;
            }
        }
        if (core::isAbsent(core::member(chosen, "imgPath")) || core::isAbsent(core::member(chosen, "url")))
            return core::Json::object();
        return chosen;
    });
}

core::Json& ConfigJsonGetters::getTopBtnsJson() {
    return sortedList(_topBtnsJson, "plugin/pluginlist.json", "top", "pluginPositionId");
}
core::Json& ConfigJsonGetters::getBottomBtnsJson() {
    return sortedList(_bottomBtnsJson, "plugin/pluginlist.json", "bottom", "pluginPositionId");
}
core::Json& ConfigJsonGetters::getBottomBtnsMiddleJson() {
    return sortedList(_bottomBtnsMiddleJson, "plugin/pluginlist.json", "bottom_middle", "pluginPositionId");
}
core::Json& ConfigJsonGetters::getBottomBtnsRightJson() {
    return sortedList(_bottomBtnsRightJson, "plugin/pluginlist.json", "bottom_right", "pluginPositionId");
}

core::Json& ConfigJsonGetters::getAllBtnNameJson() {
    return cached(_allBtnNameJson, [&] {
        core::Json names = core::Json::array();
        for (const core::Json* list : {&getTopBtnsJson(), &getBottomBtnsJson()})
            for (const core::Json& entry : *list) names.push_back(core::member(entry, "pluginName"));
        return names;
    });
}

bool ConfigJsonGetters::isPluginBtnDeploy(std::string_view pluginName) {
    const core::Json& names = getAllBtnNameJson();
    return std::any_of(names.begin(), names.end(), [&](const core::Json& n) {
        return n.is_string() && n.get_ref<const std::string&>() == pluginName;
    });
}

core::Json& ConfigJsonGetters::getGeographyJson() {
    return memberList(_geographyJson, "config/Geography.json", "Countries");
}
core::Json& ConfigJsonGetters::getPaymentJson() {
    return memberList(_paymentJson, "recharge/payment.json", "payments");
}
core::Json& ConfigJsonGetters::getFaceJson() { return memberList(_faceJson, "config/face.json", "face"); }

}  // namespace hall
