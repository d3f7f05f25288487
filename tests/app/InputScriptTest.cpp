/*
 * Checks how input scripts are read from JSON and how their steps find widgets in a node tree. The
 * first two tests hand JSON to InputScript::fromJson, which gives back either a script or nothing
 * plus an error text, and compare step fields, descriptions and messages. The last one reads a
 * step with an index, then builds a tree by hand and calls InputPlayer::findVisibleNode on it
 * directly. No window or director is needed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/InputPlayer.h"
#include "app/InputScript.h"
#include "engine/scene/Node.h"

namespace {

TEST(InputScript, ReadsEveryKindOfStep) {
    std::string error;
    auto script = app::InputScript::fromJson(
        core::Json::parse(R"({"steps": [{"tap": "btn_ok"}, {"type": "edit_name", "text": "小鱼"}, {"back": true},
                                        {"wait": 1.5}, {"hold": [682, 300.5], "seconds": 60},
                                        {"type": "edit_name", "text": "鱼"}, {"open": "BankLayer"}]})"),
        error);
    // Stops here when reading failed, since the script is dereferenced below, and prints the
    // reason from fromJson.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 7u);
    // Steps are indexed from 0 but described from 1, so steps()[0] is "step 1" to the reader of a
    // message.
    EXPECT_EQ(script->steps()[0].describe(), "step 1 (tap \"btn_ok\")");
    // The typed text never shows in a message: it may be a password.
    EXPECT_EQ(script->steps()[1].describe(), "step 2 (type 2 characters into \"edit_name\")");
    EXPECT_EQ(script->steps()[2].describe(), "step 3 (back)");
    EXPECT_EQ(script->steps()[3].seconds, 1.5);
    EXPECT_EQ(script->steps()[4].describe(), "step 5 (hold [682, 300.5] for 60 s)");
    EXPECT_EQ(script->steps()[4].x, 682);
    EXPECT_EQ(script->steps()[4].y, 300.5);
    // The count is in characters, not bytes: this text is three bytes long in UTF-8 and is still 1
    // character, with the singular form.
    EXPECT_EQ(script->steps()[5].describe(), "step 6 (type 1 character into \"edit_name\")");
    EXPECT_EQ(script->steps()[6].describe(), "step 7 (open \"BankLayer\")");
}

// Every text is valid JSON, so the refusal comes from the script's own checks and not from the
// parser. Limits are tried just outside the range where that matters: 86401 seconds against a
// maximum of 86400, and index 0 against a minimum of 1.
TEST(InputScript, MalformedScriptsAreRefusedNamingTheStep) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([])", "an input script is an object with a \"steps\" array"},
        {R"({"steps": [1]})", "step 1 is not an object"},
        {R"({"steps": [{"tap": "a"}, {}]})", "step 2 has none of"},
        {R"({"steps": [{"tap": "a", "back": true}]})", "step 1 has both \"tap\" and \"back\""},
        {R"({"steps": [{"tap": ""}]})", "\"tap\" needs a widget name"},
        {R"({"steps": [{"type": "a"}]})", "\"type\" needs a \"text\""},
        {R"({"steps": [{"tap": "a", "text": "x"}]})", "only \"type\" takes a \"text\""},
        {R"({"steps": [{"wait": -1}]})", "\"wait\" needs a number of seconds"},
        {R"({"steps": [{"back": 1}]})", "\"back\" takes true"},
        {R"({"steps": [{"tap": "a", "delay": 1}]})", "unknown key \"delay\""},
        {R"({"steps": [{"hold": [1, 2]}]})", "\"hold\" needs \"seconds\""},
        {R"({"steps": [{"hold": [1], "seconds": 1}]})", "\"hold\" needs a point [x, y]"},
        {R"({"steps": [{"hold": "field", "seconds": 1}]})", "\"hold\" needs a point [x, y]"},
        {R"({"steps": [{"hold": [1, 2], "seconds": -1}]})", "\"hold\" needs \"seconds\""},
        {R"({"steps": [{"wait": 1, "seconds": 1}]})", "only \"hold\" takes \"seconds\""},
        {R"({"steps": [{"hold": [1, 2], "seconds": 1e12}]})", "\"hold\" needs \"seconds\", 0 to 86400"},
        {R"({"steps": [{"wait": 86401}]})", "\"wait\" needs a number of seconds, 0 to 86400"},
        {R"({"steps": [{"open": ""}]})", "\"open\" needs a screen name"},
        {R"({"steps": [{"open": true}]})", "\"open\" needs a screen name"},
        {R"({"steps": [{"open": "BankLayer", "index": 1}]})", "only \"tap\" and \"type\" take an \"index\""},
        {R"({"steps": [{"tap": "a", "index": 0}]})", "\"index\" needs a whole number, 1 to 1000"},
        {R"({"steps": [{"tap": "a", "index": 1.5}]})", "\"index\" needs a whole number, 1 to 1000"},
        {R"({"steps": [{"back": true, "index": 1}]})", "only \"tap\" and \"type\" take an \"index\""},
        {R"({"steps": [{"tap": "a//b"}]})", "\"tap\" has an empty name in its path"},
        {R"({"steps": [{"tap": "a/"}]})", "\"tap\" has an empty name in its path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(app::InputScript::fromJson(core::Json::parse(c.json), error));
        // Looks for a part of the message, so the rest of the wording may change. "step 2 has none
        // of", for one, leaves the list of step kinds open.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(InputScript, APathOrAnIndexNamesOneOfTheWidgetsThatShareAName) {
    std::string error;
    auto script = app::InputScript::fromJson(
        core::Json::parse(R"({"steps": [{"tap": "quest_list/get_btn", "index": 2}]})"), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps()[0].describe(), "step 1 (tap \"quest_list/get_btn\" #2)");

    // Two lists of three rows, each row with a "get_btn"; a hidden row's button is never found.
    auto root = engine::Node::create();
    // Plain pointers in order of creation: 0 to 2 are the rows of quest_list and 3 to 5 those of
    // rank_list. The tree under root keeps the nodes alive.
    std::vector<engine::Node*> buttons;
    for (const char* listName : {"quest_list", "rank_list"}) {
        auto list = engine::Node::create();
        list->setName(listName);
        for (int row = 0; row < 3; ++row) {
            auto item = engine::Node::create();
            auto button = engine::Node::create();
            button->setName("get_btn");
            buttons.push_back(button.get());
            // The row has no name and sits between the list and the button, so
            // "quest_list/get_btn" must match a button further down and not just a direct child.
            item->addChild(button);
            // Hides the middle row and not the button itself, so the search must take a parent's
            // visibility into account. Buttons 1 and 4 can therefore not be found.
            item->setVisible(row != 1);
            list->addChild(item);
        }
        root->addChild(list);
    }
    using app::InputPlayer;
    struct Case {
        const char* path;
        // Counts visible matches from 1 in drawing order, and 0 asks for the topmost. In
        // quest_list buttons 0 and 2 are visible, so indexes 2 and 0 both give button 2, while 3
        // finds nothing.
        int index;
        engine::Node* expected;
    } cases[] = {
        {"get_btn", 0, buttons[5]},             // one name: the match drawn on top
        {"get_btn", 1, buttons[0]},             // the first in drawing order
        {"quest_list/get_btn", 0, buttons[2]},  // the top one below the path
        {"quest_list/get_btn", 2, buttons[2]},  // the hidden row is skipped
        {"rank_list/get_btn", 1, buttons[3]},
        {"quest_list/get_btn", 3, nullptr},     // only two are visible there
        {"no_list/get_btn", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " #" + std::to_string(c.index));
        EXPECT_EQ(InputPlayer::findVisibleNode(root.get(), c.path, c.index), c.expected);
    }
}

}  // namespace
