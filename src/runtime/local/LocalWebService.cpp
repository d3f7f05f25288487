#include "runtime/local/LocalWebService.h"

#include <httplib.h>

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/NativeConfigMgr.h"

namespace runtime::local {

namespace {

constexpr size_t kMaxBody = 16 * 1024;

// The runtime's URL table is small; its indexes stay well below this.
constexpr int kUrlIndexes = 64;

// A blank picture: the local captcha takes any answer, there being no SMS to guard.
constexpr const char* kCaptchaPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Form bodies and queries alike: the client may declare any content type.
httplib::Params formOf(const httplib::Request& req) {
    httplib::Params params = req.params;
    if (!req.body.empty()) httplib::detail::parse_query_text(req.body, params);
    return params;
}

std::string field(const httplib::Params& p, const char* name) {
    auto it = p.find(name);
    return it == p.end() ? std::string() : it->second;
}

void reply(httplib::Response& res, const core::Json& body) {
    res.status = 200;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

core::Json refused(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

core::Json userInfo(const LocalAccount& a) {
    return {{"UserId", a.userId}, {"NickName", a.nickname}, {"LoginRight", 1}};
}

core::Json userInfos(const std::vector<LocalAccount>& accounts) {
    core::Json list = core::Json::array();
    for (const auto& a : accounts) list.push_back(userInfo(a));
    return list;
}

}  // namespace

LocalWebService::LocalWebService(std::shared_ptr<LocalAccounts> accounts, std::string smsCode, FishingWebData fishing)
    : _accounts(std::move(accounts)),
      _smsCode(std::move(smsCode)),
      _fishing(std::move(fishing)),
      _server(std::make_unique<httplib::Server>()) {
    // One request a connection, so stopping never waits on an idle kept-alive client.
    _server->set_keep_alive_max_count(1);
    // Every request of the client is a short form; anything longer is not one of them.
    _server->set_payload_max_length(kMaxBody);
    routes();
}

LocalWebService::~LocalWebService() { stop(); }

bool LocalWebService::start() {
    if (_port > 0) return true;
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        GC_ERROR("local web service: no loopback port");
        _port = 0;
        return false;
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() does nothing until the server runs.
    while (!_server->is_running()) std::this_thread::yield();
    GC_LOG("local web service: {}", baseUrl());
    return true;
}

void LocalWebService::stop() {
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string LocalWebService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string LocalWebService::resolve(std::string text) const {
    const std::string base = baseUrl();
    const std::string marker = kMarker;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + base.size()))
        text.replace(at, marker.size(), base);
    return text;
}

void LocalWebService::installUrls(NativeConfigMgr& config) const {
    for (int i = 0; i < kUrlIndexes; ++i) {
        const std::string url = config.GetUrl(i, true);
        if (url.find(kMarker) != std::string::npos) config.setUrl(i, resolve(url));
    }
}

void LocalWebService::routes() {
    auto& s = *_server;

    // Guest registration: the guests this device already has, or a new one.
    s.Post("/v2/User/Guest2", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        auto result = _accounts->registerGuest(field(form, "ClientKey"));
        if (!result.existing.empty()) {
            core::Json list = core::Json::array();
            for (const auto& [account, serial] : result.existing) {
                core::Json entry = userInfo(account);
                entry["SerialId"] = serial;
                list.push_back(std::move(entry));
            }
            reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserInfos", std::move(list)}});
        } else if (result.created) {
            reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserId", result.created->userId},
                        {"NickName", result.created->nickname}});
        } else {
            reply(res, refused("游客注册失败"));
        }
    });

    // The update check: the local deployment ships its newest version.
    s.Get("/v2/AppUpdate", [](const httplib::Request&, httplib::Response& res) {
        reply(res, {{"version", ""}, {"path", ""}});
    });

    // Phone login: captcha picture, its check, the SMS code, and a saved token.
    s.Get("/v2/Login/ArithmeticValidateCode", [](const httplib::Request&, httplib::Response& res) {
        reply(res, {{"IsSuccess", true}, {"Base64Str", kCaptchaPng}});
    });
    s.Post("/v2/Login/CheckArithmeticValidateCode", [](const httplib::Request&, httplib::Response& res) {
        reply(res, {{"IsSuccess", true}, {"Message", ""}});
    });
    s.Post("/v2/Login/SmsValidateCode", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        const std::string tel = field(form, "Tel");
        if (tel.empty() || _smsCode.empty() || field(form, "ValidateCode") != _smsCode) {
            reply(res, refused("验证码错误"));
            return;
        }
        auto [accounts, token] = _accounts->issuePhoneToken(tel);
        if (token.empty()) {
            reply(res, refused("登录失败"));
            return;
        }
        reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserInfos", userInfos(accounts)}, {"Token", token}});
    });
    // The fishing rooms' bonus pools, each a little larger at every answer.
    s.Get("/v2/Lottery/FishFieldPoolInfo", [this](const httplib::Request&, httplib::Response& res) {
        core::Json body = {{"IsSuccess", true}, {"Message", ""}};
        std::lock_guard<std::mutex> lock(_poolsMutex);
        for (size_t i = 0; i < _fishing.bonusPools.size(); ++i) {
            _fishing.bonusPools[i] += _fishing.poolGrowth;
            body["FieldPoolWealth4100" + std::to_string(i + 1)] = _fishing.bonusPools[i];
        }
        reply(res, body);
    });
    // The relief record the rooms' wealth gate reads.
    s.Get("/v2/Game/ReliefWealth", [this](const httplib::Request&, httplib::Response& res) {
        reply(res, {{"IsSuccess", true}, {"Message", ""}, {"Status", _fishing.reliefClaims > 0 ? 0 : 1},
                    {"Wealth", _fishing.reliefWealth}, {"CurrentCount", _fishing.reliefClaims}});
    });
    s.Post("/v2/Login/SmsToken", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        auto accounts = _accounts->accountsOfPhoneToken(field(form, "Tel"), field(form, "TokenKey"));
        if (!accounts) {
            reply(res, refused("登录信息已过期"));
            return;
        }
        reply(res, {{"IsSuccess", true}, {"Message", ""}, {"UserInfos", userInfos(*accounts)}});
    });
}

// ---- free wealth: relief, lotteries, the money box ----

namespace {

// The day the daily counts are for, by this machine's clock.
std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &tm);
    return text;
}

int64_t number(const httplib::Params& p, const char* name) {
    auto n = core::parseNumber(field(p, name));
    return n ? static_cast<int64_t>(*n) : 0;
}

}  // namespace

void LocalWebService::serveFreeWealth(std::shared_ptr<LocalFreeWealth> freeWealth) {
    _freeWealth = std::move(freeWealth);
    auto& s = *_server;
    // The user's own requests carry the session key of the current login.
    auto signedIn = [this](const httplib::Params& form, int64_t& user) {
        user = number(form, "Uid");
        return user != 0 && _accounts->isSessionKey(user, field(form, "Key"));
    };
    auto mine = [this, signedIn](std::function<core::Json(int64_t, const httplib::Params&)> answer) {
        return [signedIn, answer = std::move(answer)](const httplib::Request& req, httplib::Response& res) {
            const auto form = formOf(req);
            int64_t user = 0;
            if (!signedIn(form, user)) {
                reply(res, refused("登录已过期，请重新登录"));
                return;
            }
            reply(res, answer(user, form));
        };
    };
    // The relief record itself is the fishing settings' (routes()); a claim is answered here.
    s.Post("/v2/Game/ReliefWealth", mine([this](int64_t user, const httplib::Params&) {
        return _freeWealth->claimRelief(user, todayText());
    }));
    s.Get("/v2/Login/UserInfo", mine([this](int64_t user, const httplib::Params&) {
        return _freeWealth->lotteryCounts(user, todayText());
    }));
    s.Post("/v2/Lottery/DrawResult", mine([this](int64_t user, const httplib::Params& form) {
        return _freeWealth->draw(user, number(form, "LotteryId"), todayText());
    }));
    s.Get("/v2/SavingBox/Amount", mine([this](int64_t user, const httplib::Params&) {
        return core::Json{{"IsSuccess", true}, {"Message", ""}, {"SavingBoxAmount", _freeWealth->savings(user)}};
    }));
    // Winners and fees are public.
    s.Get("/v2/Lottery/DrawResults", [this](const httplib::Request& req, httplib::Response& res) {
        const auto form = formOf(req);
        reply(res, _freeWealth->drawResults(number(form, "LotteryId"), std::clamp<int64_t>(number(form, "PageSize"), 1, 100)));
    });
    s.Get("/v2/Activity/CurrentFeeValue", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, _freeWealth->feeValue(number(formOf(req), "LotteryId")));
    });
}

}  // namespace runtime::local

