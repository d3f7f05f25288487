/*
 * Plays the part of the player and the keyboard against edit boxes in a scene: taps go through the
 * event dispatcher, typing through insertText(), deleteBackward() and pressReturn(). Each box made
 * by the fixture appends its events to one shared list as "name:event", so the order across
 * several boxes can be checked too. At most one box has the focus, and typing has an effect only
 * while a box is being edited. Tests that make several boxes remove each one before the next.
 */
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/engine/SceneFixture.h"

using namespace engine;
using engine::ui::EditBox;

namespace {

struct EditBoxTest : test::SceneFixture {
    std::vector<std::string> events;

    // The fixture's reference to the scene is dropped first, before the base class tears down what
    // the scene ran on.
    void TearDown() override {
        scene.reset();
        SceneFixture::TearDown();
    }

    // With its anchor at the lower left corner a box covers 200 by 40 from the given point: by
    // default x 100 to 300 and y 100 to 140, so a tap at (150, 120) hits it and one at (10, 10)
    // does not.
    core::RefPtr<EditBox> box(Vec2 at = {100, 100}) {
        auto b = EditBox::create({200, 40});
        b->setAnchorPoint({0, 0});
        b->setPosition(at);
        // The name is read when an event arrives, so a test may set it after this call.
        b->registerScriptEditBoxHandler([this](const std::string& e, EditBox* sender) {
            events.push_back(sender->getName() + ":" + e);
        });
        scene->addChild(b);
        return b;
    }
    void tap(Vec2 p) {
        d->getEventDispatcher()->touchBegan(1, p);
        d->getEventDispatcher()->touchEnded(1, p);
    }
};

TEST_F(EditBoxTest, ATapStartsEditingAndReturnEndsIt) {
    auto b = box();
    b->setName("account");
    tap({10, 10});  // beside the box
    EXPECT_FALSE(b->isEditing());
    b->insertText("ignored");  // no keyboard, no typing
    tap({150, 120});
    EXPECT_TRUE(b->isEditing());
    EXPECT_EQ(EditBox::getFocused(), b.get());
    // Inserting two characters at once raises one "changed"; the deletion raises the second.
    b->insertText("ab");
    b->deleteBackward();
    b->pressReturn();
    EXPECT_FALSE(b->isEditing());
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(b->getText(), "a");
    EXPECT_EQ(events, (std::vector<std::string>{"account:began", "account:changed", "account:changed",
                                                "account:ended", "account:return"}));
    events.clear();
    b->setText("from code");  // raises nothing
    // With touch off the same tap that opened the box before must do nothing.
    b->setTouchEnabled(false);
    tap({150, 120});
    EXPECT_FALSE(b->isEditing());
    EXPECT_TRUE(events.empty());
}

TEST_F(EditBoxTest, OpeningOneBoxEndsTheOther) {
    auto a = box({0, 300});
    a->setName("a");
    auto b = box({0, 400});
    b->setName("b");
    a->openKeyboard();  // focus from code
    // The first box is closed completely, "ended" and then "return", before the second one reports
    // "began".
    b->openKeyboard();
    EXPECT_FALSE(a->isEditing());
    EXPECT_TRUE(b->isEditing());
    EXPECT_EQ(events, (std::vector<std::string>{"a:began", "a:ended", "a:return", "b:began"}));
    // A box leaving the screen drops the keyboard without calling its handler.
    events.clear();
    b->removeFromParent();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersOfTypedText) {
    struct Case { int max; std::vector<std::string> typed; std::string text; };
    // In UTF-8 each of the Chinese characters takes three bytes, so a limit of 4 counted in bytes
    // would cut the second one apart. The second insertion is cut to the room left: 2 of its 4
    // characters fit. A maximum of 0 means no limit.
    const Case cases[] = {
        {4, {"abcdef"}, "abcd"},
        {4, {"你好", "世界和平"}, "你好世界"},  // characters, not bytes
        {3, {"a", "b", "c", "d"}, "abc"},
        {2, {"é你x"}, "é你"},
        {0, {"no limit at all"}, "no limit at all"},
    };
    for (const auto& c : cases) {
        auto b = box();
        b->setMaxLength(c.max);
        b->openKeyboard();
        for (const auto& t : c.typed) b->insertText(t);
        EXPECT_EQ(b->getText(), c.text) << c.max;
        // Removal also gives up the keyboard, so the next case starts with no box in focus.
        b->removeFromParent();
    }
    // Text set from code is kept whole (a nickname offered by the server).
    auto b = box();
    b->setMaxLength(4);
    b->setText("longer than four");
    EXPECT_EQ(b->getText(), "longer than four");
    b->openKeyboard();
    events.clear();
    // The text holds 16 characters against a limit of 4. Typing must neither add to it nor trim it
    // to the limit.
    b->insertText("x");  // full: nothing changes, nothing is raised
    EXPECT_EQ(b->getText(), "longer than four");
    EXPECT_TRUE(events.empty());
}

TEST_F(EditBoxTest, InputModesAndFlagsShapeWhatIsTyped) {
    using M = EditBox::InputMode;
    using F = EditBox::InputFlag;
    // The text is what the box stores, shown is what it displays; they differ for a password.
    // Without a flag the box keeps its default.
    struct Case { M mode; std::optional<F> flag; std::string typed; std::string text; std::string shown; };
    // The input mode filters what is stored: digits only, digits and the plus sign, or everything
    // but the line break. The password flag changes the display alone, one star per character, so
    // "pw你" shows three stars and not five.
    const Case cases[] = {
        {M::NUMERIC, std::nullopt, "1a2 3.", "123", "123"},
        {M::PHONE_NUMBER, std::nullopt, "+86 138-0000", "+861380000", "+861380000"},
        {M::SINGLE_LINE, std::nullopt, "one\nline", "oneline", "oneline"},
        {M::ANY, std::nullopt, "two\nlines", "two\nlines", "two\nlines"},
        {M::SINGLE_LINE, F::PASSWORD, "pw你", "pw你", "***"},
        // The capital flags only start a phone keyboard shifted: typed letters stay as typed.
        {M::SINGLE_LINE, F::INITIAL_CAPS_WORD, "player one", "player one", "player one"},
        {M::ANY, F::INITIAL_CAPS_SENTENCE, "hi there. You", "hi there. You", "hi there. You"},
        {M::SINGLE_LINE, F::INITIAL_CAPS_ALL_CHARACTERS, "aBc", "aBc", "aBc"},
        {M::SINGLE_LINE, F::LOWERCASE_ALL_CHARACTERS, "AbC", "AbC", "AbC"},
        {M::SINGLE_LINE, std::nullopt, "lower", "lower", "lower"},
    };
    for (const auto& c : cases) {
        auto b = box();
        b->setInputMode(c.mode);
        if (c.flag) b->setInputFlag(*c.flag);
        b->openKeyboard();
        b->insertText(c.typed);
        EXPECT_EQ(b->getText(), c.text) << c.typed;
        EXPECT_EQ(b->getDisplayText(), c.shown) << c.typed;
        b->removeFromParent();
    }
}

TEST_F(EditBoxTest, EmptyBoxShowsItsPlaceholderInItsColour) {
    auto b = box();
    b->setPlaceHolder("请输入账号");
    b->setPlaceholderFontColor(Color3B{202, 163, 124});
    b->setFontSize(24);
    b->setFontColor(Color3B::black());
    b->setReturnType(EditBox::KeyboardReturnType::DEFAULT);
    EXPECT_TRUE(b->isShowingPlaceholder());
    EXPECT_EQ(b->getDisplayText(), "请输入账号");
    // The colour was given without alpha and reads back fully opaque.
    EXPECT_EQ(b->getPlaceholderFontColor(), (Color4B{202, 163, 124, 255}));
    // Only setFontSize() was called; the placeholder takes its size from it.
    EXPECT_EQ(b->getPlaceholderFontSize(), 24);
    b->setText("player1");
    EXPECT_EQ(b->getDisplayText(), "player1");
    auto copy = core::dynamicRef<EditBox>(b->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getText(), "player1");
    EXPECT_EQ(copy->getContentSize().width, 200);
    EXPECT_EQ(copy->getFontColor(), (Color4B{0, 0, 0, 255}));
}

}  // namespace
