#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "support/core/LogLines.h"

using namespace engine;
using engine::ui::RichElement;
using engine::ui::RichElementImage;
using engine::ui::RichElementText;
using engine::ui::RichText;

namespace {

using core::test::LogLines;

const RichElementText& textAt(const RichText& r, size_t i) {
    return static_cast<const RichElementText&>(*r.getElements().at(i));
}

TEST(RichTextTest, MarkupGivesPicturesAndStyledTexts) {
    auto r = RichText::createWithXML(
        "<img src='marlinor/hall/images/Message/imgPlayer.png'/>"
        "<font color = '#3F5C7D' size = '20' > hi <font color='#FF0000'>red</font><br/>next</font>");
    ASSERT_TRUE(r);
    const auto& e = r->getElements();
    ASSERT_EQ(e.size(), 5u);
    ASSERT_EQ(e[0]->getType(), RichElement::Type::IMAGE);
    EXPECT_EQ(static_cast<const RichElementImage&>(*e[0]).getFilePath(), "marlinor/hall/images/Message/imgPlayer.png");
    EXPECT_EQ(textAt(*r, 1).getText(), " hi ");  // the blanks are kept
    EXPECT_EQ(textAt(*r, 1).getColor(), (Color3B{0x3F, 0x5C, 0x7D}));
    EXPECT_EQ(textAt(*r, 1).getFontSize(), 20);
    EXPECT_EQ(textAt(*r, 2).getColor(), (Color3B{255, 0, 0}));  // inner colour, outer size
    EXPECT_EQ(textAt(*r, 2).getFontSize(), 20);
    EXPECT_EQ(e[3]->getType(), RichElement::Type::NEWLINE);
    EXPECT_EQ(r->getVisibleText(), " hi red\nnext");
}

TEST(RichTextTest, OutsideTextWithMarkupCharactersShowsAsText) {
    const std::string messages[] = {
        "</font><img src='res/secret.png'/>",
        "a < b && c > d",
        "\"quoted\" and 'single'",
        "<br/><font size='999'>big</font>",
        "&lt; already an entity",
    };
    for (const auto& message : messages) {
        auto r = RichText::createWithXML("<font color = '#FFFFFF' size = '24' > " + RichText::escapeMarkup(message) +
                                         " </font>");
        ASSERT_TRUE(r) << message;
        ASSERT_EQ(r->getElements().size(), 1u) << message;  // no picture, break or font came in
        EXPECT_EQ(r->getVisibleText(), " " + message + " ");
        EXPECT_EQ(textAt(*r, 0).getFontSize(), 24);
    }
    // Built from elements, outside text needs no escaping at all.
    auto r = RichText::create();
    r->pushBackElement(RichElementText::create(0, Color3B::white(), 255, messages[0], "", 20));
    EXPECT_EQ(r->getVisibleText(), messages[0]);
}

TEST(RichTextTest, MarkupThatIsNotWellFormedGivesNothingAndOneLogLine) {
    for (const char* markup : {"<font color='#FFFFFF'>unclosed", "a < b", "<font size='2'>x</img>"}) {
        LogLines log;
        EXPECT_FALSE(RichText::createWithXML(markup)) << markup;
        EXPECT_EQ(log.lines.size(), 1u) << markup;
    }
    // Odd attribute values keep the style around them instead.
    auto r = RichText::createWithXML("<font color='red' size='big'>x</font>", {Color3B{1, 2, 3}, 16, ""});
    ASSERT_TRUE(r);
    EXPECT_EQ(textAt(*r, 0).getColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(textAt(*r, 0).getFontSize(), 16);
}

TEST(RichTextTest, LaidOutSizeAndWrappingAtAFixedWidth) {
    // Headless metrics: a narrow character is half the font size wide, a line 1.2 sizes high.
    auto r = RichText::createWithXML("<img src='dot.png' width='8' height='30'/><font size='20'>abcd</font>");
    ASSERT_TRUE(r);
    r->formatText();
    EXPECT_EQ(r->getContentSize().width, 48);
    EXPECT_EQ(r->getContentSize().height, 30);  // the picture is the tallest run

    r->ignoreContentAdaptWithSize(false);
    r->setContentSize({30, 100});
    r->formatText();
    EXPECT_EQ(r->getContentSize().width, 30);  // the given size is kept
    EXPECT_EQ(r->getContentSize().height, 100);
    std::vector<std::string> texts;
    for (const auto& run : r->getRuns())
        if (run.type == RichElement::Type::TEXT) texts.push_back(run.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(r->getLaidOutSize().height, 30 + 24);
    const auto& runs = r->getRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].box.origin.y, 70);  // first line at the top of the label
    EXPECT_EQ(runs[2].box.origin.x, 0);   // "cd" starts the second line
    EXPECT_EQ(runs[2].box.origin.y, 46);
}

}  // namespace
