// The data folder's files over any bytes: the key-value store, the saved
// credentials, the local plaza's accounts and the pending orders. The first
// byte picks the file. A damaged file is set aside and read as empty (the
// accounts: read as none and never written over), never a crash.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/ConfigMgrNative.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "runtime/CredentialStore.h"
#include "runtime/local/LocalAccounts.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    clearFolder();
    std::string_view input = fuzz::text(data, size);
    switch (fuzz::pick(input, 4)) {
        case 0: {
            const std::string path = fuzz::put("UserDefault.json", input);
            engine::UserDefault store(path);
            store.getIntegerForKey("key", 0);
            store.getStringForKey("key", "");
            store.getDoubleForKey("key", 0);
            break;
        }
        case 1: {
            runtime::FileCredentialStore store(fuzz::put("credentials.json", input));
            store.get("session");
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
            break;
        }
    }
    return 0;
}
