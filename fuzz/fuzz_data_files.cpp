// The data folder's files over any bytes: the key-value store, the saved
// credentials, the local plaza's accounts, the pending orders, an earlier
// build's free-wealth file, the device id and a user's free-wealth state. The first
// byte picks the file. A damaged file is copied aside whole and read as empty
// (the accounts: read as none and never written over; an INI file: as far as
// it reads), never a crash.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/ConfigMgrNative.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "runtime/Config.h"
#include "runtime/CredentialStore.h"
#include "core/JsonUtil.h"
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalDeployment.h"
#include "runtime/local/LocalFreeWealth.h"

namespace {

class DataFolder : public hall::ConfigMgrNative {
public:
    std::string GetCurrentUserDir() const override { return fuzz::scratch() + "users/7/"; }
    std::optional<int> GetAppType() const override { return 0; }
    int64_t GetGameId() const override { return 410; }
};

// The copies set aside would pile up over a run; the target only needs the reader.
void clearFolder() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(fuzz::scratch(), ec)) std::filesystem::remove_all(e.path(), ec);
}

// A JSON file that is not an object is kept aside, byte for byte, before anything may replace it.
void keptIfDamaged(const std::string& path, std::string_view input) {
    const auto parsed = core::parseJson(input);
    if (!parsed || !parsed->is_object()) fuzz::check(engine::theFileUtils().getStringFromFile(path + ".bad.1") == input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    clearFolder();
    std::string_view input = fuzz::text(data, size);
    switch (fuzz::pick(input, 7)) {
        case 0: {
            const std::string path = fuzz::put("UserDefault.json", input);
            engine::UserDefault store(path);
            store.getIntegerForKey("key", 0);
            store.getStringForKey("key", "");
            store.getDoubleForKey("key", 0);
            keptIfDamaged(path, input);
            break;
        }
        case 1: {
            const std::string path = fuzz::put("credentials.json", input);
            runtime::FileCredentialStore store(path);
            store.get("session");
            keptIfDamaged(path, input);
            break;
        }
        case 2: {
            const std::string path = fuzz::put("local-plaza/accounts.json", input);
            runtime::local::LocalAccounts accounts(path, {});
            if (accounts.damaged()) {
                fuzz::check(!accounts.addNamedAccount("a", "b", ""));
                fuzz::check(engine::theFileUtils().getStringFromFile(path) == input);
            }
            break;
        }
        case 3: {
            fuzz::put("users/7/orderJson.ini", input);
            DataFolder native;
            hall::HallConfigMgr config(native);
            fuzz::check(config.loadPayOrderInfoJson().is_array());
            // Read only in part: the whole file is kept before a save writes what was read.
            if (!core::make<runtime::Config>()->LoadFromString(input))
                fuzz::check(engine::theFileUtils().getStringFromFile(fuzz::scratch() + "users/7/orderJson.ini.bad.1") == input);
            break;
        }
        case 4: {
            // An earlier build's free-wealth file: moved into the accounts, or
            // kept as it was (with a copy) and nothing paid from a default.
            auto accounts = std::make_shared<runtime::local::LocalAccounts>(fuzz::scratch() + "local-plaza/accounts.json",
                                                                             runtime::local::AccountDefaults{});
            const int64_t user = accounts->registerGuest("serial").created.value().userId;
            const std::string path = fuzz::put("local-plaza/free-wealth.json", input);
            runtime::local::LocalFreeWealth wealth(accounts, path);
            const bool moved = !std::filesystem::exists(path);
            fuzz::check(moved || engine::theFileUtils().getStringFromFile(path) == input);
            if (!moved) fuzz::check(wealth.savings(user) == 0);
            wealth.reliefInfo(user, "20270101");
            wealth.lotteryCounts(user, "20270101");
            break;
        }
        case 5: {
            const std::string path = fuzz::put("local-plaza/device-id", input);
            const std::string id = runtime::local::LocalDeployment::deviceId(fuzz::scratch());
            fuzz::check(id.size() == 32);
            // A device id that was not one is kept aside, not lost.
            std::string_view given = input;
            while (!given.empty() && (given.back() == '\n' || given.back() == '\r')) given.remove_suffix(1);
            if (given != id) fuzz::check(std::filesystem::exists(path + ".bad.1") || input.empty());
            break;
        }
        case 6: {
            // A user's free-wealth state inside the account file.
            const core::Json state = core::parseJson(input).value_or(core::Json());
            const core::Json file = {{"nextUserId", 10002},
                                     {"accounts", core::Json::array({{{"userId", 10001}, {"features", {{"freeWealth", state}}}}})}};
            auto accounts = std::make_shared<runtime::local::LocalAccounts>(
                fuzz::put("local-plaza/accounts.json", file.dump()), runtime::local::AccountDefaults{});
            runtime::local::LocalFreeWealth wealth(accounts, fuzz::scratch() + "local-plaza/free-wealth.json");
            wealth.reliefInfo(10001, "20270101");
            wealth.claimRelief(10001, "20270101");
            wealth.draw(10001, runtime::local::LocalFreeWealth::kLuckyLottery, "20270101");
            fuzz::check(accounts->find(10001).value().wealth >= 0);
            break;
        }
    }
    return 0;
}
