#include "engine/webview/WebPage.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/image/ImageSprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using engine::ui::WebPage;

namespace {

void walk(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    visit(node);
    for (const auto& child : node.getChildren()) walk(*child, visit);
}

std::vector<engine::ui::Text*> texts(engine::Node& page) {
    std::vector<engine::ui::Text*> out;
    walk(page, [&](engine::Node& n) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(&n)) out.push_back(t);
    });
    return out;
}

}  // namespace

TEST(WebPage, AddressesAreMadeWholeAgainstThePage) {
    struct Case {
        const char* base;
        const char* ref;
        const char* whole;
    };
    const Case cases[] = {
        {"http://127.0.0.1:9/site", "site/Agreement/index.html", "http://127.0.0.1:9/site/Agreement/index.html"},
        {"http://127.0.0.1:9/site/Agreement/index.html", "privacy.html", "http://127.0.0.1:9/site/Agreement/privacy.html"},
        {"http://127.0.0.1:9/site/a/b.html?x=1", "/m/notice/jh.html", "http://127.0.0.1:9/m/notice/jh.html"},
        {"http://127.0.0.1:9/site/a/b.html?x=1", "?y=2", "http://127.0.0.1:9/site/a/b.html?y=2"},
        {"https://h.example/a/b", "//cdn.example/p.png", "https://cdn.example/p.png"},
        {"https://h.example/a/b", "https://other.example/x#top", "https://other.example/x"},
        {"https://h.example", "x.html", "https://h.example/x.html"},
        {"https://h.example/a/b", "#top", ""},
        {"https://h.example/a/b", "  ", ""},
        {"https://h.example/a/b", "javascript:alert(1)", "javascript:alert(1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebPage::resolve(c.base, c.ref), c.whole) << c.base << " + " << c.ref;
}

TEST(WebPage, DrawsItsTextLinesBoxesAndLinks) {
    WebPage page(R"(<html><head><title>用户协议</title><style>body{background-color:#102030}</style></head>
        <body><h1>用户协议</h1><p>欢迎使用 game centre.</p><p><a href="privacy.html">隐私政策</a></p></body></html>)",
                 "http://127.0.0.1:9/site/Agreement/index.html");
    std::vector<std::string> opened;
    auto node = page.draw(600, 400, [&](const std::string& url) { opened.push_back(url); });

    EXPECT_EQ(page.title(), "用户协议");
    EXPECT_EQ(page.text(), "用户协议\n欢迎使用 game centre.\n隐私政策");
    EXPECT_GE(node->getContentSize().height, 400);
    EXPECT_EQ(node->getContentSize().width, 600);

    // Lines stand top to bottom inside the page, the heading larger than the text.
    auto lines = texts(*node);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0]->getPositionY(), lines[1]->getPositionY());
    EXPECT_GT(lines[1]->getPositionY(), lines[2]->getPositionY());
    EXPECT_GT(lines[0]->getFontSize(), lines[1]->getFontSize());
    for (auto* line : lines) EXPECT_LT(line->getPositionY(), node->getContentSize().height);

    bool background = false;
    walk(*node, [&](engine::Node& n) {
        // The body's background covers the whole page, margins included.
        if (auto* box = dynamic_cast<engine::LayerColor*>(&n); box && box->getColor() == engine::Color3B(0x10, 0x20, 0x30))
            background = box->getContentSize().width >= 600 && box->getContentSize().height >= 400;
    });
    EXPECT_TRUE(background);

    ASSERT_EQ(page.links().size(), 1u);
    EXPECT_EQ(page.links()[0].url, "http://127.0.0.1:9/site/Agreement/privacy.html");
    auto* link = dynamic_cast<engine::ui::Widget*>(node->getChildByName("link"));
    ASSERT_NE(link, nullptr);
    // The link's area lies over its text.
    const double textY = lines[2]->getPositionY();
    EXPECT_NEAR(link->getPositionY(), textY, lines[2]->getFontSize());
}

TEST(WebPage, ChineseTextWrapsAtThePageWidth) {
    const std::string paragraph = "游戏中的金币道具和奖券只在游戏内使用不能兑换成现金也不能在游戏外买卖";
    WebPage page("<p>" + paragraph + "</p>", "http://127.0.0.1:9/site/x.html");
    auto node = page.draw(300, 100, nullptr);
    auto lines = texts(*node);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (auto* line : lines) {
        EXPECT_LE(line->getPositionX() + line->getContentSize().width, 300 + 1);
        joined += line->getString();
    }
    EXPECT_EQ(joined, paragraph);
}

TEST(WebPage, PicturesItNamesAreAskedForAndDrawnAtTheirSize) {
    WebPage page(R"(<p><img src="images/emblem.png"></p><p><img src="https://cdn.example/x.png" width="10" height="10"></p>)",
                 "http://127.0.0.1:9/site/index.html");
    EXPECT_EQ(page.pictures(), (std::vector<std::string>{"http://127.0.0.1:9/site/images/emblem.png",
                                                         "https://cdn.example/x.png"}));
    page.setPicture("http://127.0.0.1:9/site/images/emblem.png", engine::Image::create(40, 30));
    auto node = page.draw(400, 100, nullptr);
    std::vector<engine::ImageSprite*> sprites;
    walk(*node, [&](engine::Node& n) {
        if (auto* s = dynamic_cast<engine::ImageSprite*>(&n)) sprites.push_back(s);
    });
    // The picture not given draws as nothing.
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_DOUBLE_EQ(sprites[0]->getContentSize().width * sprites[0]->getScaleX(), 40);
    EXPECT_DOUBLE_EQ(sprites[0]->getContentSize().height * sprites[0]->getScaleY(), 30);
}

TEST(WebPage, AMalformedPageStillDrawsWhatItCan) {
    WebPage page("<p>开始<b>粗体<p>没有结束 <div><<<>>></", "http://127.0.0.1:9/site/x.html");
    auto node = page.draw(500, 200, nullptr);
    EXPECT_NE(page.text().find("开始"), std::string::npos);
    EXPECT_NE(page.text().find("没有结束"), std::string::npos);
    WebPage empty("", "http://127.0.0.1:9/site/x.html");
    EXPECT_EQ(empty.draw(500, 200, nullptr)->getContentSize().height, 200);
    EXPECT_EQ(empty.text(), "");
}
