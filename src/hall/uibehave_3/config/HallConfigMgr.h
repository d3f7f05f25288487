#pragma once
// The hall's half of the configuration manager: the per-user settings file
// mirrored in fields that screens read and assign, each written back one key
// at a time by its index; the shipped tuning file; the pending payment
// orders; the client-edition tests; and the cached JSON configuration.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ConfigJsonGetters.h"
#include "hall/uibehave_3/config/ConfigMgrNative.h"
#include "runtime/Config.h"

namespace hall {

class HallConfigMgr : public ConfigJsonGetters {
public:
    explicit HallConfigMgr(ConfigMgrNative& native);

    ConfigMgrNative& native() const { return _native; }

    // The native half's operations, on the same object as the hall's half.
    std::string GetUrl(int index, bool full = true) const { return _native.GetUrl(index, full); }
    int64_t GetUInt32Config(int index) const { return _native.GetUInt32Config(index); }
    bool GetBoolConfig(int index) const { return _native.GetBoolConfig(index); }
    std::string GetStrConfig(int index) const { return _native.GetStrConfig(index); }
    void WriteUserBoolConfig(int index, bool value) { _native.WriteUserBoolConfig(index, value); }
    bool HasSwitchOption(uint32_t bit) const { return _native.HasSwitchOption(bit); }
    int64_t GetAppId() const { return _native.GetAppId(); }
    int64_t GetGameId() const { return _native.GetGameId(); }
    std::string GetAppName() const { return _native.GetAppName(); }
    std::optional<int> GetAppType() const { return _native.GetAppType(); }
    std::string GetAppSecret() const { return _native.GetAppSecret(); }
    bool IsOnlyGame() const { return _native.IsOnlyGame(); }
    bool IsAppVerified() const { return _native.IsAppVerified(); }
    std::string GetCurrentUserDir() const { return _native.GetCurrentUserDir(); }

    // Per-user settings.
    void loadUserConfigValue();
    // Without an index the lottery day is written (the daily lottery calls it so).
    void writeStringUserConfig(std::optional<int> index = std::nullopt);
    void writeIntUserConfig(int index);
    void writeBoolUserConfig(int index);

    // The shipped tuning file; values already held stay.
    void loadConfig();

    // Pending payment orders.
    void writePayOrderInfo(const core::Json& order, bool wholeList = false);
    core::Json loadPayOrderInfoJson();

    bool isTarnelClient() const;
    bool isLumbraClient() const;
    bool isZephClient() const;

    // Section Hall of the user's "config.ini".
    int64_t _lastHallScene = 0;
    std::string _lastTaskClickDate;
    std::string _lastActiveClickDate;
    std::string _lastMessageClickDate;
    std::string _lastRecommendClickDate;
    std::string _lastLotteryClickDate;
    std::string _lastLoginDate;
    std::string _lastActivityDate;
    std::string _lastTaskDate;
    std::string _lastLotteryDate;
    std::string _lotteryTime;
    int64_t _lotteryCount = 0;
    std::string _firstLoginDate;
    std::string _guestLoginDate;
    int64_t _guestLoginCount = 0;
    std::string _lastPopupFinishDate;
    int64_t _unreadLetterCount = 0;
    int64_t _redPacketTaskCount = 0;
    bool _isShowMetalSlug = true;
    bool _isShowStreetFighter = true;
    std::string _lastRankClickDate;
    std::string _lastFriendClickDate;
    std::string _lastFortuneCatClickDate;
    std::string _lastDiscountPackageClickDate;
    std::string _lastMobileAppClickDate;
    // The addressee form's last details (address, name, phone, province, city,
    // district joined by "/"), kept under a key of our own.
    std::string _addresseeDetail;

    // Section Public of "config/config.ini". Texts left empty are read again.
    std::optional<int64_t> _plazaSysMsgDiffTime;
    std::string _androidQQGroupKey;
    std::string _iOSQQGroupKey;
    std::string _QQGroupNum;
    std::string _wechatPublicNum;
    std::optional<int64_t> _loginDaytoStoreRating;
    std::optional<int64_t> _contactMaxCount;
    std::optional<int64_t> _contactMaxShowMsgCount;
    std::optional<int64_t> _contactMaxApplyCount;
    // Hosts an app update may come from, comma-separated (none: no update starts).
    std::string _updateHosts;

    core::RefPtr<runtime::Config> _cfg;
    core::RefPtr<runtime::Config> _orderJsonIni;

private:
    runtime::Config& userConfig();
    bool isEdition(int edition) const;

    ConfigMgrNative& _native;
};

// Bound by the hall start-up for the life of the process.
extern HallConfigMgr* theConfigMgr;

}  // namespace hall
