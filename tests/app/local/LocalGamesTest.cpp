// What the app gives the local plaza: a fishing room is served by a fresh
// local fishing table at the user's wealth each time the user sits down; a
// room of another game has no table and is refused.
#include "app/local/LocalGames.h"

#include <gtest/gtest.h>

#include "app/local/LocalFishTable.h"
#include "engine/platform/FileUtils.h"
#include "runtime/game/GameBackend.h"
#include "runtime/local/LocalTestFixture.h"

namespace {

class LocalGamesTest : public localtest::LocalFixture {
protected:
    void SetUp() override {
        LocalFixture::SetUp();
        engine::theFileUtils().setDefaultResourceRootPath(GC_RES_DIR);  // the shipped tables and path file
    }
    void TearDown() override {
        engine::theFileUtils().reset();
        LocalFixture::TearDown();
    }
};

core::Json settingsWithACardRoom() {
    core::Json s = localtest::testSettings();
    s["gameTree"][1]["children"][0]["children"] =
        core::Json::parse(R"([{"type": "room", "id": 2001, "name": "初级场", "minScore": 0}])");
    return s;
}

TEST_F(LocalGamesTest, FishingRoomsGetAFreshTableAtTheUsersWealthOtherRoomsNone) {
    localtest::Client c(dir, settingsWithACardRoom());
    ASSERT_TRUE(c.deployment->plaza().accounts().registerGuest("device-1").created);
    c.rt->plazaController().setLoginType(runtime::LOGIN_T_GUEST);
    c.rt->plazaController().setGuestSerial("device-1");
    c.rt->plazaController().connectPlaza();
    c.rt->plaza().SendQueryDistrictGameTree();
    c.deliverAll();
    std::string error;
    ASSERT_TRUE(app::LocalGames::install(c.deployment->plaza(), nullptr, error)) << error;
    EXPECT_TRUE(app::LocalGames::isFishingRoom(4101));
    EXPECT_FALSE(app::LocalGames::isFishingRoom(2001));
    EXPECT_FALSE(app::LocalGames::isFishingRoom(999));

    core::RefPtr<app::LocalFishTable> first;  // kept, so a fresh table cannot reuse its address
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
        c.deliverAll();
        auto* table = dynamic_cast<app::LocalFishTable*>(runtime::currentRoomGameBackend());
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table, first.get()) << "each entry sits at a fresh table";
        first = core::RefPtr<app::LocalFishTable>(table);
        ASSERT_NE(table->myself(), nullptr);
        EXPECT_EQ(table->myself()->id, c.rt->myself().GetId());
        EXPECT_EQ(table->wealth(), 5000);
        c.rt->gameApp().Exit();
        c.deliverAll();
        EXPECT_EQ(runtime::currentRoomGameBackend(), nullptr);
    }

    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(2001));
    c.deliverAll();
    EXPECT_EQ(runtime::currentRoomGameBackend(), nullptr);
    EXPECT_FALSE(c.rt->gameApp().IsStarted());
    ASSERT_NE(c.topMessageBox(), nullptr);
    EXPECT_EQ(c.topMessageBox()->getText(), "此房间暂不支持，请更换房间");
}

}  // namespace
