#pragma once
// A runtime over the local plaza, with its account file in a fresh folder;
// a second runtime over the same folder is the client started again.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <httplib.h>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Runtime.h"
#include "runtime/TextCodec.h"
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalDeployment.h"
#include "support/engine/ScratchWritable.h"
#include "support/runtime/RuntimeHarness.h"

namespace localtest {

inline std::filesystem::path freshDir() { return engine::test::freshFolder("gc-local"); }

// An HTTP client of a started web service, as the client's own requests
// are: every path is taken under the service's base path (its secret).
class WebClient {
public:
    explicit WebClient(const runtime::local::LocalWebService& web) : _http("127.0.0.1", web.port()), _base(web.basePath()) {}
    template <class... A>
    httplib::Result Get(const std::string& path, A&&... a) { return _http.Get(_base + path, std::forward<A>(a)...); }
    template <class... A>
    httplib::Result Post(const std::string& path, A&&... a) { return _http.Post(_base + path, std::forward<A>(a)...); }
    template <class... A>
    httplib::Result Put(const std::string& path, A&&... a) { return _http.Put(_base + path, std::forward<A>(a)...); }
    template <class... A>
    httplib::Result Delete(const std::string& path, A&&... a) { return _http.Delete(_base + path, std::forward<A>(a)...); }
    // The same request without the secret, as anyone else on the machine could send it.
    httplib::Client& bare() { return _http; }

private:
    httplib::Client _http;
    std::string _base;
};

// The shipped shape, small: the fishing game with two rooms and one other game.
inline core::Json testSettings() {
    return core::Json::parse(R"({
      "smsCode": "246810",
      "newAccount": {"wealth": 5000, "gold": 20, "diamond": 3, "bankWealth": 100, "bankPassword": "123456",
                     "items": {"1001": 2}},
      "accounts": [{"account": "player1", "passwordMd5": ")" + runtime::MD5String("secret1") + R"(", "nickname": "一号"}],
      "systemMessages": [{"content": "欢迎", "repeatTimes": 2}],
      "gameTree": [
        {"type": "game", "id": 1, "gameId": 410, "name": "捕鱼", "children": [
          {"type": "room", "id": 4101, "name": "新手场", "minScore": 0, "maxScore": 100000},
          {"type": "room", "id": 4102, "name": "高手场", "minScore": 10000,
           "displayField1": "1万以上", "displayField2": "高手场"}]},
        {"type": "category", "id": 7, "name": "棋牌", "children": [
          {"type": "game", "id": 2, "gameId": 200, "name": "斗地主"}]}
      ]})");
}

class Client {
public:
    explicit Client(const std::filesystem::path& dir, const core::Json& settings = testSettings())
        : Client(dir, std::make_shared<runtime::MemoryCredentialStore>(), settings) {}
    // Credentials survive a restart: the same store (or file), a new runtime.
    Client(const std::filesystem::path& dir, std::shared_ptr<runtime::CredentialStore> kept,
           const core::Json& settings = testSettings()) {
        std::string error;
        deployment = runtime::local::LocalDeployment::create(settings, dir.string(), error);
        EXPECT_TRUE(deployment) << error;
        if (deployment) deployment->accept();
        credentials = std::move(kept);
        rt = std::make_unique<runtime::Runtime>(deployment->plaza(), credentials, (dir / "users").string() + "/");
        rt->bind();
    }
    ~Client() {
        engine::Director::getInstance()->reset();
        rt.reset();
        core::clearSecretLiterals();
    }

    // A login by name and password asked of the plaza; the answer waits for a frame.
    void askLogin(const std::string& name, const std::string& password) {
        auto& pc = rt->plazaController();
        pc.setUserName(name);
        pc.setUserPwd(pc.getUserPassword(password));
        pc.setLoginType(runtime::LOGIN_T_USER_NAME);
        pc.connectPlaza();
    }
    // The seeded player1 logs in by name; the plaza's answer arrives with one frame.
    void loginPlayer1() {
        askLogin("player1", "secret1");
        deliver();
    }
    // One frame's first step: what the plaza queued arrives.
    void deliver() { core::theFrameInbox().deliver(); }
    void deliverAll() {
        for (int i = 0; i < 5; ++i) deliver();
    }
    runtime::MessageBoxLayer* topMessageBox() { return support::RuntimeHarness::topMessageBox(); }

    std::unique_ptr<runtime::local::LocalDeployment> deployment;
    std::shared_ptr<runtime::CredentialStore> credentials;
    std::unique_ptr<runtime::Runtime> rt;
};

class LocalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshDir();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string fileText() const {
        return engine::FileUtils::getInstance()->getStringFromFile(runtime::local::LocalDeployment::accountFile(dir.string()));
    }
    std::filesystem::path dir;
};

// A fixture over the account file of its folder alone, with one guest in it.
class LocalAccountsFixture : public LocalFixture {
protected:
    // The account file opened, or opened again as after a restart; new accounts start with
    // defaults. The guest is registered at the first opening.
    void openAccounts(runtime::local::AccountDefaults defaults = {1000, 0, 0, 0, {}, "888888"}) {
        accounts = std::make_shared<runtime::local::LocalAccounts>((dir / "accounts.json").string(), std::move(defaults));
        if (!user) user = accounts->registerGuest("serial-1").created->userId;
    }
    std::shared_ptr<runtime::local::LocalAccounts> accounts;
    int64_t user = 0;
};

}  // namespace localtest
