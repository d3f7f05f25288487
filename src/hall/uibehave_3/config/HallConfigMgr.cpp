#include "hall/uibehave_3/config/HallConfigMgr.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/ObjectMgr.h"

namespace hall {

HallConfigMgr* theConfigMgr = nullptr;

namespace {

const char* const kUserConfigFile = "config.ini";
const char* const kOrderFile = "orderJson.ini";
const char* const kOrderKey = "Hall.OrderInfo";
const char* const kTuningFile = "config/config.ini";
const char* const kLotteryTimeKey = "Hall.LotteryTimeDate";

template <class T>
struct UserKey {
    int index;
    const char* key;
    T HallConfigMgr::*field;
};

namespace S = ConfigStringValues;
namespace U = ConfigUInt32Values;
namespace B = ConfigBoolValues;

const UserKey<std::string> kTextKeys[] = {
    {S::CONFIG_STRING_LAST_TASK_CLICK_DATE, "Hall.LastTaskClickDate", &HallConfigMgr::_lastTaskClickDate},
    {S::CONFIG_STRING_LAST_ACTIVE_CLICK_DATE, "Hall.LastActiveClickDate", &HallConfigMgr::_lastActiveClickDate},
    {S::CONFIG_STRING_LAST_MESSAGE_CLICK_DATE, "Hall.LastMessageClickDate", &HallConfigMgr::_lastMessageClickDate},
    {S::CONFIG_STRING_LAST_RECOMMEND_CLICK_DATE, "Hall.LastRecommendClickDate", &HallConfigMgr::_lastRecommendClickDate},
    {S::CONFIG_STRING_LAST_LOTTERY_CLICK_DATE, "Hall.LastLotteryClickDate", &HallConfigMgr::_lastLotteryClickDate},
    {S::CONFIG_STRING_LAST_LOGIN_DATE, "Hall.LastLoginDate", &HallConfigMgr::_lastLoginDate},
    {S::CONFIG_STRING_LAST_ACTIVITY_DATE, "Hall.LastActivityDate", &HallConfigMgr::_lastActivityDate},
    {S::CONFIG_STRING_LAST_TASK_DATE, "Hall.LastTaskDate", &HallConfigMgr::_lastTaskDate},
    {S::CONFIG_STRING_LAST_LOTTERY_DATE, "Hall.LastLotteryDate", &HallConfigMgr::_lastLotteryDate},
    {S::CONFIG_STRING_LOTTERY_TIME, kLotteryTimeKey, &HallConfigMgr::_lotteryTime},
    {S::CONFIG_STRING_FIRST_LOGIN_DATE, "Hall.FirstLoginDate", &HallConfigMgr::_firstLoginDate},
    {S::CONFIG_STRING_GUEST_LOGIN_DATE, "Hall.GuestLoginDate", &HallConfigMgr::_guestLoginDate},
    {S::CONFIG_STRING_LAST_POPUP_FINISH_DATE, "Hall.LastPopupFinishDate", &HallConfigMgr::_lastPopupFinishDate},
    {S::CONFIG_STRING_LAST_RANK_CLICK_DATE, "Hall.LastRankClickDate", &HallConfigMgr::_lastRankClickDate},
    {S::CONFIG_STRING_LAST_FRIEND_CLICK_DATE, "Hall.LastFriendClickDate", &HallConfigMgr::_lastFriendClickDate},
    {S::CONFIG_STRING_LAST_FORTUNE_CAT_CLICK_DATE, "Hall.LastFortuneCatClickDate", &HallConfigMgr::_lastFortuneCatClickDate},
    {S::CONFIG_STRING_LAST_DISCOUNT_PACKAGE_CLICK_DATE, "Hall.LastDiscountPackageClickDate",
     &HallConfigMgr::_lastDiscountPackageClickDate},
    {S::CONFIG_STRING_LAST_MOBILE_APP_CLICK_DATE, "Hall.LastMobileAppClickDate", &HallConfigMgr::_lastMobileAppClickDate},
    {S::CONFIG_STRING_ADDRESSEE_DETAIL, "Hall.AddresseeDetail", &HallConfigMgr::_addresseeDetail},
};

const UserKey<int64_t> kIntKeys[] = {
    {U::CONFIG_UINT32_LAST_HALL_SCENE, "Hall.LastHallScene", &HallConfigMgr::_lastHallScene},
    {U::CONFIG_UINT32_LOTTERY_COUNT, "Hall.LotteryTodayCount", &HallConfigMgr::_lotteryCount},
    {U::CONFIG_UINT32_GUEST_LOGIN_COUNT, "Hall.GuestLoginCount", &HallConfigMgr::_guestLoginCount},
    {U::CONFIG_UINT32_UNREADLETTER_COUNT, "Hall.UnreadLetterCount", &HallConfigMgr::_unreadLetterCount},
    {U::CONFIG_UINT32_RED_PACKET_TASK_COUNT, "Hall.RedPacketTaskCount", &HallConfigMgr::_redPacketTaskCount},
};

// Both default to true: for a fresh user both skin expiry notices are due.
const UserKey<bool> kBoolKeys[] = {
    {B::CONFIG_BOOL_SHOW_METAlSLUG, "Hall.isShowMetalSlug", &HallConfigMgr::_isShowMetalSlug},
    {B::CONFIG_BOOL_SHOW_STREETFIGHTER, "Hall.isShowStreetFighter", &HallConfigMgr::_isShowStreetFighter},
};

template <class T, size_t N>
const UserKey<T>* findKey(const UserKey<T> (&keys)[N], int index) {
    for (const auto& k : keys)
        if (k.index == index) return &k;
    return nullptr;
}

void fillInt(std::optional<int64_t>& field, const runtime::Config& file, const char* key, int64_t fallback) {
    if (!field) field = file.GetIntDefault(key, fallback);
}

void fillText(std::string& field, const runtime::Config& file, const char* key) {
    if (field.empty()) field = file.GetStringDefault(key, "");
}

}  // namespace

HallConfigMgr::HallConfigMgr(ConfigMgrNative& native) : _native(native) {
    // Share texts name the app's own game, or the client when it has none.
    setShareGameNameSource([this] {
        int64_t gameId = _native.GetGameId();
        if (gameId != 0 && runtime::theObjectMgr)
            if (const runtime::Game* game = runtime::theObjectMgr->GetGame(gameId)) return game->GetName();
        return std::string(ClientString::STRING_CLIENT_NAME);
    });
}

runtime::Config& HallConfigMgr::userConfig() {
    if (!_cfg) {
        _cfg = core::make<runtime::Config>();
        // A write before any load still goes to the user's own file, merged
        // with what it holds, never to a file without a folder.
        std::string dir = _native.GetCurrentUserDir();
        if (!dir.empty()) _cfg->SetSource(dir + kUserConfigFile);
    }
    return *_cfg;
}

void HallConfigMgr::loadUserConfigValue() {
    std::string path = _native.GetCurrentUserDir() + kUserConfigFile;
    if (!_cfg) _cfg = core::make<runtime::Config>();
    _cfg->SetSource(path);
    for (const auto& k : kTextKeys) this->*k.field = _cfg->GetStringDefault(k.key, "");
    for (const auto& k : kIntKeys) this->*k.field = _cfg->GetIntDefault(k.key, 0);
    for (const auto& k : kBoolKeys) this->*k.field = _cfg->GetBoolDefault(k.key, true);
}

void HallConfigMgr::writeStringUserConfig(std::optional<int> index) {
    runtime::Config& file = userConfig();
    if (const auto* k = findKey(kTextKeys, index.value_or(S::CONFIG_STRING_LOTTERY_TIME)))
        file.SetString(k->key, this->*k->field);
    file.Save();
}

void HallConfigMgr::writeIntUserConfig(int index) {
    runtime::Config& file = userConfig();
    if (const auto* k = findKey(kIntKeys, index)) file.SetInt(k->key, this->*k->field);
    file.Save();
}

void HallConfigMgr::writeBoolUserConfig(int index) {
    runtime::Config& file = userConfig();
    if (const auto* k = findKey(kBoolKeys, index)) file.SetBool(k->key, this->*k->field);
    file.Save();
}

void HallConfigMgr::loadConfig() {
    engine::FileUtils& files = engine::theFileUtils();
    std::string full = files.fullPathForFilename(kTuningFile);
    auto file = core::make<runtime::Config>();
    if (full.empty())
        GC_WARN("{} not found, tuning defaults used", kTuningFile);
    else
        file->LoadFromString(files.getStringFromFile(full));
    fillInt(_plazaSysMsgDiffTime, *file, "Public.PlazaSysMsgDiffTime", 30);
    fillText(_androidQQGroupKey, *file, "Public.AndroidQQGroupKey");
    fillText(_iOSQQGroupKey, *file, "Public.iOSQQGroupKey");
    fillText(_QQGroupNum, *file, "Public.QQGroupNum");
    fillText(_wechatPublicNum, *file, "Public.WechatPublicNum");
    fillInt(_loginDaytoStoreRating, *file, "Public.LoginDaytoStoreRating", 3);
    fillInt(_contactMaxCount, *file, "Public.ContactMaxCount", 100);
    fillInt(_contactMaxShowMsgCount, *file, "Public.ContactMaxShowMsgCount", 50);
    fillInt(_contactMaxApplyCount, *file, "Public.ContactMaxApplyCount", 100);
    fillText(_updateHosts, *file, "Public.UpdateHosts");
}

void HallConfigMgr::writePayOrderInfo(const core::Json& order, bool wholeList) {
    core::Json list;
    if (wholeList) {
        list = order;
    } else {
        list = loadPayOrderInfoJson();
        list.push_back(order);
    }
    if (!_orderJsonIni) _orderJsonIni = core::make<runtime::Config>();
    _orderJsonIni->SetSource(_native.GetCurrentUserDir() + kOrderFile);
    _orderJsonIni->SetString(kOrderKey, core::dumpJson(list));
    _orderJsonIni->Save();
}

core::Json HallConfigMgr::loadPayOrderInfoJson() {
    if (!_orderJsonIni) _orderJsonIni = core::make<runtime::Config>();
    _orderJsonIni->SetSource(_native.GetCurrentUserDir() + kOrderFile);
    std::string text = _orderJsonIni->GetStringDefault(kOrderKey, "");
    if (text.empty()) return core::Json::array();
    auto decoded = core::parseJson(text);
    if (!decoded) {
        GC_WARN("{}: pending orders are not valid JSON, read as none", kOrderFile);
        return core::Json::array();
    }
    if (decoded->is_array()) return std::move(*decoded);
    // An emptied list may have been stored as an empty object.
    if (!(decoded->is_object() && decoded->empty()))
        GC_WARN("{}: pending orders are not a list, read as none", kOrderFile);
    return core::Json::array();
}

bool HallConfigMgr::isEdition(int edition) const {
    std::optional<int> type = _native.GetAppType();
    return type && *type == edition;
}

bool HallConfigMgr::isTarnelClient() const { return isEdition(HallConstants::APP_CLIENT_TARNEL); }
bool HallConfigMgr::isLumbraClient() const { return isEdition(HallConstants::APP_CLIENT_LUMBRA); }
bool HallConfigMgr::isZephClient() const { return isEdition(HallConstants::APP_CLIENT_ZEPH); }

}  // namespace hall
