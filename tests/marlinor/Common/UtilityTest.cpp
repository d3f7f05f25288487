#include "marlinor/Common/Utility.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "support/engine/Stage.h"

using marlinor::Utility;

namespace {

core::RefPtr<engine::Node> named(const std::string& name, engine::Node* parent = nullptr) {
    auto n = engine::Node::create();
    n->setName(name);
    if (parent) parent->addChild(n);
    return n;
}

}  // namespace

// Direct children win over a deeper node of the same name found earlier in
// child order; the root itself never matches.
TEST(Utility, SeekChildByNameLooksAtDirectChildrenFirst) {
    auto root = named("panelMain");
    auto first = named("box", root.get());
    auto deep = named("btn_close", first.get());
    auto direct = named("btn_close", root.get());
    EXPECT_EQ(Utility::seekChildByName(root.get(), "btn_close"), direct.get());
    EXPECT_EQ(Utility::seekChildByName(first.get(), "btn_close"), deep.get());
    EXPECT_EQ(Utility::seekOptionalChildByName(root.get(), "panelMain"), nullptr);
    EXPECT_EQ(Utility::seekOptionalChildByName(root.get(), ""), nullptr);
    EXPECT_EQ(Utility::seekOptionalChildByName(root.get(), "btn_close"), direct.get());

    std::vector<engine::Node*> found;
    Utility::seekChildrenByKey(root.get(), "btn", found);
    EXPECT_EQ(found, (std::vector<engine::Node*>{deep.get(), direct.get()}));
}

// The strict form never answers null: a widget the tree lacks is reported and
// a detached placeholder of the asked kind stands in; the optional form is
// only noted.
TEST(Utility, SeekChildByNameIsStrictAndItsOptionalFormOnlyNotesAnAbsence) {
    engine::test::Stage stage(false);
    auto root = named("panelMain");
    auto* stand = Utility::seekChildByName<engine::ui::Widget>(root.get(), "btn_gone");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getParent(), nullptr);
    EXPECT_EQ(Utility::seekOptionalChildByName<engine::ui::Widget>(root.get(), "btn_other"), nullptr);
    ASSERT_EQ(stage.missingWidgets().size(), 1u);
    EXPECT_EQ(stage.missingWidgets()[0].name, "btn_gone");
    ASSERT_EQ(stage.absentOptionalWidgets().size(), 1u);
    EXPECT_EQ(stage.absentOptionalWidgets()[0].name, "btn_other");
}

TEST(Utility, ReplaceNodeByNameTakesThePlaceholdersPlace) {
    auto root = named("root");
    auto box = named("box", root.get());
    auto placeholder = named("nodeHitrate", box.get());
    placeholder->setPosition(40, 50);
    placeholder->setRotation(30);
    placeholder->setVisible(false);
    auto made = Utility::replaceNodeByName(root.get(), "nodeHitrate", 3, [] { return engine::Node::create(); });
    EXPECT_EQ(made->getParent(), box.get());
    EXPECT_EQ(made->getPosition(), engine::Vec2(40, 50));
    EXPECT_EQ(made->getRotation(), 30);
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(made->getLocalZOrder(), 3);
    EXPECT_EQ(Utility::seekOptionalChildByName(root.get(), "nodeHitrate"), nullptr);

    auto loose = Utility::replaceNodeByName(root.get(), "missing", 0, [] { return engine::Node::create(); });
    EXPECT_EQ(loose->getParent(), root.get());
}

TEST(Utility, AmountsWithUnitsAreCutNeverRounded) {
    const struct {
        double amount;
        const char* text;  // null: the number itself
        int unit;
    } cases[] = {
        {9999, nullptr, -1},     {10000, "1", 0},          {50000, "5", 0},          {123456, "12.34", 0},
        {12345678, "1234", 0},   {99999999, "9999", 0},    {100000000, "10000", 0},  {100000001, "1.000", 1},
        {250000000, "2.5", 1},   {123456789012, "1234", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        auto r = Utility::convertNumForFixUnit(c.amount);
        EXPECT_EQ(r.unit, c.unit);
        if (c.text)
            EXPECT_EQ(r.value, core::Value(c.text));
        else
            EXPECT_EQ(r.value.toInt(), static_cast<int64_t>(c.amount));
    }
}

TEST(Utility, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Utility::splitStr("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(Utility::splitStr("a,", ","), (V{"a", ""}));
    EXPECT_EQ(Utility::splitStr("1,3", ","), (V{"1", "3"}));
    EXPECT_EQ(Utility::splitStr("abc", ""), (V{"abc"}));
}

TEST(Utility, SmallConversions) {
    auto t = Utility::convertTimeToHourly(90061);
    EXPECT_EQ((std::vector<int64_t>{t.days, t.hours, t.minutes, t.seconds}), (std::vector<int64_t>{1, 1, 1, 1}));
    EXPECT_EQ(Utility::analyzeHexadecimalColor("ff8000", 200), (engine::Color4B{255, 128, 0, 200}));
    EXPECT_FALSE(Utility::analyzeHexadecimalColor("ff80zz", 255));
    EXPECT_FALSE(Utility::analyzeHexadecimalColor(std::nullopt, 255));
    auto nested = core::Json::parse(R"({"a":[1,{"b":[41001]}],"c":2})");
    EXPECT_TRUE(Utility::isInclude(nested, 41001));
    EXPECT_FALSE(Utility::isInclude(nested, 3));
    EXPECT_EQ(Utility::getTableCellCount(nested), 2u);
}

TEST(Utility, ListItemsSpreadEvenlyAndOverlapWhenTooWide) {
    const struct {
        double viewWidth;
        int items;
        double margin;
    } cases[] = {{500, 3, 70}, {500, 2, 70}, {250, 3, -25}, {500, 1, 0}};
    for (const auto& c : cases) {
        auto list = engine::ui::ListView::create();
        list->setContentSize({c.viewWidth, 100});
        for (int i = 0; i < c.items; ++i) {
            auto item = engine::ui::Widget::create();
            item->setContentSize({100, 100});
            list->pushBackCustomItem(item);
        }
        Utility::alignItemsAverageInListview(list.get());
        EXPECT_DOUBLE_EQ(list->getItemsMargin(), c.margin) << c.viewWidth << " " << c.items;
    }
}

TEST(Utility, RewardIconsByType) {
    Utility::setBagRowLookup([](int64_t id) -> std::optional<Utility::BagRow> {
        if (id == 41030) return Utility::BagRow{"images/Package3/41030.png", "红包"};
        return std::nullopt;
    });
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Utility::getRewardIconPathAndName(11, 0), (P{"images/Task3/diamond.png", "钻石"}));
    EXPECT_EQ(Utility::getRewardIconPathAndName(0, 0), (P{"images/Task3/wealth.png", "金蛋"}));
    EXPECT_EQ(Utility::getRewardIconPathAndName(2, 41030), (P{"images/Package3/41030.png", "红包"}));
    EXPECT_EQ(Utility::getRewardIconPathAndName(2, 99999), (P{"images/Package3/default.png", "奖品"}));
    EXPECT_EQ(Utility::getRewardIconPathAndName(5, 1, "话费"), (P{"images/Package3/default.png", "话费"}));
    Utility::setBagRowLookup(nullptr);
}

TEST(Utility, TextFieldReplacedByAnEditBoxInItsPlace) {
    auto parent = engine::Node::create();
    auto field = engine::ui::TextField::create();
    field->setContentSize({300, 40});
    field->setPosition(120, 60);
    field->setAnchorPoint({0, 0.5});
    field->setPlaceHolder("请输入手机号");
    parent->addChild(field);
    auto* box = Utility::replaceTextFieldByEditBox(field.get(), 11, static_cast<int>(engine::ui::EditBox::InputMode::PHONE_NUMBER));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(field->getParent(), nullptr);
    EXPECT_EQ(box->getParent(), parent.get());
    EXPECT_EQ(box->getPosition(), engine::Vec2(120, 60));
    EXPECT_EQ(box->getContentSize(), engine::Size(300, 40));
    EXPECT_EQ(box->getPlaceHolder(), "请输入手机号");
    EXPECT_EQ(box->getMaxLength(), 11);
}

TEST(Utility, ClippedPictureTakesTheNodesPlaceBelowIt) {
    auto parent = engine::Node::create();
    auto face = named("imgFace", parent.get());
    face->setPosition(50, 60);
    auto clip = Utility::clipAndSetImg(face.get(), "images/face/1.png", "images/face/mask.png");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), parent.get());
    EXPECT_EQ(clip->getLocalZOrder(), -1);
    EXPECT_FALSE(face->isVisible());
}

// The seat panel's rule: 11 columns, a wide character 2, cut after the
// character that passes 11, whole UTF-8 characters only.
TEST(Utility, ShortNamesCutAfterElevenColumnsOnWholeCharacters) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"abcdefghijk", "abcdefghijk"},
        {"abcdefghijkl", "abcdefghijkl..."},
        {"abcdefghijklm", "abcdefghijkl..."},
        {"澜星猎妖大", "澜星猎妖大"},
        {"澜星猎妖大师", "澜星猎妖大师..."},
        {"澜星猎妖大师兄", "澜星猎妖大师..."},
        {"éééééééé", "éééééé..."},
        {"😀😀😀😀😀😀😀", "😀😀😀😀😀😀..."},
        {"ab澜星猎妖大师", "ab澜星猎妖大..."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::getShortName(c.name), c.shown) << c.name;
}
