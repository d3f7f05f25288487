/*
 * Drives the app delegate through the runtime harness, whose backend records requests instead of
 * performing them. The tests cover the filling of user data into addresses, the refusal of replay
 * ids before a request is made, and the lookups for faces, equipment and QR images.
 */
#include <gtest/gtest.h>

#include "runtime/AppDelegateBase.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

TEST(AppDelegate, ReplaceUrlFillsTheUserAndEncodesTheKey) {
    support::RuntimeHarness h;
    h.plazaAnswersLoginSuccess({.userId = 321, .sessionKey = "a+b/c="});
    // Both $UserId$ marks are filled, not just the first. In the key, plus, slash and equals
    // become %2B, %2F and %3D; a raw plus could be read back as a space.
    EXPECT_EQ(runtime::theAppDelegateBase->replaceUrl("https://x.example/p?uid=$UserId$&key=$SessionKey$&uid2=$UserId$"),
              "https://x.example/p?uid=321&key=a%2Bb%2Fc%3D&uid2=321");
}

TEST(AppDelegate, AReplaySaveIdThatIsNoPlainNameFailsWithoutARequest) {
    support::RuntimeHarness h;
    std::vector<std::string> paths;
    runtime::theAppDelegateBase->addConnection(runtime::AppDelegateBase::Signal::GameReplayDownloaded,
                                               "Hall:GameReplayDownloaded",
                                               [&](const core::Args& a) { paths.push_back(core::arg(a, 0).toText("nil")); });
    for (const char* bad : {"../../etc/passwd", "a/b", "", "x y"}) runtime::theAppDelegateBase->loadGameReplay(416, bad);
    runtime::theAppDelegateBase->loadGameReplay(416, "20261231_0001-a");
    EXPECT_EQ(h.lastRequest(), "loadGameReplay(416, \"20261231_0001-a\")");
    // Of five calls only the last reaches the backend.
    EXPECT_EQ(h.backend().requests().size(), 1u);
    h.deliver();
    // The four empty paths answer the four refused ids; the valid one has no answer yet.
    EXPECT_EQ(paths, (std::vector<std::string>(4, "")));
}

TEST(AppDelegate, FacesEquipmentAndQRImages) {
    support::RuntimeHarness h;
    auto& app = h.rt().appDelegate();
    app.setCustomFacePath(88, "/data/faces/88.png");
    EXPECT_EQ(app.loadFace(88, 3), "/data/faces/88.png");
    // User 89 has no face of his own, so the face number 3 picks the file.
    EXPECT_EQ(app.loadFace(89, 3), "face/face_3.png");
    app.setEquipped(41602, 7001);
    // The two ids come in the opposite order to setEquipped.
    EXPECT_TRUE(app.isItemEquiped(7001, 41602));
    EXPECT_FALSE(app.isItemEquiped(7001, 41001));
    auto qr = app.genQRCode("https://example.com/invite?code=8", 10);
    ASSERT_TRUE(qr);
    // 21 modules a side is the smallest QR code.
    EXPECT_GE(qr->modules(), 21);
    EXPECT_EQ(qr->pixelSize(), qr->modules() * 10);
    EXPECT_TRUE(qr->dark(0, 0));  // the finder pattern's corner
}

}  // namespace
