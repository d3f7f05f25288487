#pragma once
// What a feature of the local backend is given when it is installed: the
// plaza and the web service to answer requests on, the shared account store,
// its own entry of the deployment's feature data and the data folder. Each
// feature lives in its own files with one installer, named in the list of
// LocalFeatures.cpp:
//
//   void installLocalMail(LocalBackend& backend) {
//       auto mail = std::make_shared<LocalMailbox>(backend.accounts, backend.features("mail"));
//       backend.web.serve(LocalWebService::Get, "/v2/mails", LocalWebService::SignedIn,
//                         [mail](const LocalWebService::Call& c) { return mail->list(c.user); });
//       backend.plaza.serve("SendSpeakOverAll", [mail](Runtime& rt, const Request& r) { ... });
//   }
//
// What a feature keeps per user goes in LocalAccount::features under its name
// and changes through LocalAccounts::update, so it is saved with the account
// and a killed client loses nothing. Web handlers run on the service's thread:
// a feature's own state takes its own lock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalPlaza.h"
#include "runtime/local/LocalWebService.h"

namespace runtime::local {

class LocalMall;
class LocalSite;

struct LocalBackend {
    LocalPlaza& plaza;
    LocalWebService& web;
    std::shared_ptr<LocalAccounts> accounts;
    core::Json featureData;  // the deployment's "features" object
    std::string dataDir;     // the account file's folder
    // The one mall, made by its installer (the first of the list); features
    // whose purchases do more than give goods add their effects to it.
    std::shared_ptr<LocalMall> mall;
    // The deployment's web site (its pages and receipts), made by its installer.
    std::shared_ptr<LocalSite> site;
    // A feature whose data is not in its format says why here: the deployment
    // is refused as a whole (the app ends with a clear error) rather than
    // started without that feature's content.
    std::vector<std::string> refusals;
    // What a feature writes to the data folder at its installation waits
    // until the deployment's settings are all accepted.
    std::vector<std::function<void()>> whenAccepted;

    // The deployment's data of one feature (null when it has none).
    const core::Json& features(const std::string& name) const;
    // A file of the feature's own beside the account file.
    std::string file(const std::string& name) const;
    // The day by this machine's clock, as "YYYYMMDD" (daily counts are kept for it).
    static std::string today();

    // Keeps the client's record in step with the account file: onLogin runs at
    // every login (the user record just filled), onChange at the first frame
    // after any change of an account (a payment page's or a feature's too)
    // while a user is logged in. Both live as long as the plaza.
    using UserHandler = std::function<void(Runtime&, int64_t userId)>;
    void followAccounts(UserHandler onLogin, UserHandler onChange);
};

}  // namespace runtime::local
