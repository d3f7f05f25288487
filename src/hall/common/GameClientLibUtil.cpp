/*
 * Serves the hall's screens with shared helpers for display text, URL and key=value parsing,
 * reward entries, node handling, file loading and changing rooms. The text and number routines
 * work on their arguments alone and partly build on each other: both wealth conversions cut or
 * round the text of unitText, and parseKeyValueString decodes through decodeUrl. The one piece of
 * object state is the weak reference to the waiting layer. ExchangeGameRoom and the one-argument
 * isVaileAppChannel use runtime and hall globals without a null test, so they may run only after
 * those are bound; loadXml works without its global.
 */
#include "hall/common/GameClientLibUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutComponent.h"
#include "hall/common/ScreenServices.h"
#include "hall/common/XmlReader.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "runtime/Game.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/GameRoom.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/RoomController.h"
#include "runtime/RoomInfo.h"
#include "runtime/RoomSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

// Set by the hall initialisation's step for this class and put back to null by that step's
// unbinder, which also destroys the object.
GameClientLibUtil* theGameClientLibUtil = nullptr;

namespace {

// The 万 / 亿 text before it is cut: whole part, a point, four digits.
std::optional<WealthText> unitText(int64_t amount) {
    // Negative amounts leave here too, so the divisions and remainders below only see positive
    // numbers.
    if (amount < 10000) return std::nullopt;
    // For 123456789, w is 12345 and y is 1, giving 1.2345 in 亿; the last four digits are lost.
    // 10050 gives 1.0050 in 万, where the padding to four digits keeps it from reading as 1.50.
    int64_t w = amount / 10000;
    int64_t y = w / 10000;
    if (y == 0) return WealthText{fmt::format("{}.{:04d}", w, amount % 10000), GameClientLibUtil::UNIT_WAN};
    return WealthText{fmt::format("{}.{:04d}", y, w % 10000), GameClientLibUtil::UNIT_YI};
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Byte length of the character a lead byte starts, 0 when it starts none.
size_t utf8Length(unsigned char lead) {
    // Zero, continuation bytes (128 to 191) and bytes from 248 up match no range and give 0. Only
    // the lead byte is judged; the bytes after it are not checked.
    if (lead >= 1 && lead <= 127) return 1;
    if (lead >= 192 && lead <= 223) return 2;
    if (lead >= 224 && lead <= 239) return 3;
    if (lead >= 240 && lead <= 247) return 4;
    return 0;
}

bool isKeyValueChar(char c) { return c != '&' && c != '='; }

}  // namespace

engine::Node* GameClientLibUtil::seekChildByName(engine::Node* root, std::string_view name) const {
    return engine::layout::seekOptionalWidget<engine::Node>(root, name);
}

engine::ui::Grid GameClientLibUtil::averageRows(const engine::Node* itemTemplate, int perLine,
                                                std::optional<double> spacing, double heightFactor) const {
    if (!itemTemplate) {
        GC_WARN("averageRows: no item template");
        return {.perLine = 0};
    }
    // The default spacing applies only when none is passed, so an explicit 0 is kept. A template
    // 110 units high gives rows 10 apart.
    const engine::Size item = itemTemplate->getContentSize();
    return {.perLine = perLine,
            .cell = item,
            .spacing = spacing.value_or(item.height / 11),
            .cellMargin = 1.0 / 3,
            .overlap = true,
            .growth = heightFactor,
            .turnView = false};
}

engine::ui::Grid GameClientLibUtil::averageColumns(const engine::Node* itemTemplate, int perLine,
                                                   std::optional<double> spacing) const {
    if (!itemTemplate) {
        GC_WARN("averageColumns: no item template");
        return {.perLine = 0};
    }
    const engine::Size item = itemTemplate->getContentSize();
    return {.lines = engine::ui::Grid::Lines::Columns,
            .perLine = perLine,
            .cell = item,
            .spacing = spacing.value_or(item.width / 11),
            .lineMargin = 0,
            .cellMargin = 0.7,
            .overlap = true,
            .turnView = false};
}

// Sets both flags on the node itself and then on its whole subtree. Children added afterwards are
// not covered, so call it once the tree is complete.
void GameClientLibUtil::setAllChildCascadeColorAndCascadeOpacityEnabled(engine::Node* node) const {
    if (!node) return;
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    for (const auto& child : node->getChildren()) setAllChildCascadeColorAndCascadeOpacityEnabled(child.get());
}

// Values are copied whether or not their switch is on in the source, so a percentage that is
// switched off there is still stored in the target.
void GameClientLibUtil::copyLayoutComponent(engine::ui::LayoutComponent* target,
                                            const engine::ui::LayoutComponent* source) const {
    if (!target || !source) return;
    target->setHorizontalEdge(source->getHorizontalEdge());
    target->setVerticalEdge(source->getVerticalEdge());
    target->setLeftMargin(source->getLeftMargin());
    target->setRightMargin(source->getRightMargin());
    target->setTopMargin(source->getTopMargin());
    target->setBottomMargin(source->getBottomMargin());
    target->setPositionPercentX(source->getPositionPercentX());
    target->setPositionPercentY(source->getPositionPercentY());
    target->setPositionPercentXEnabled(source->isPositionPercentXEnabled());
    target->setPositionPercentYEnabled(source->isPositionPercentYEnabled());
    target->setStretchWidthEnabled(source->isStretchWidthEnabled());
    target->setStretchHeightEnabled(source->isStretchHeightEnabled());
    target->setPercentWidth(source->getPercentWidth());
    target->setPercentHeight(source->getPercentHeight());
    target->setPercentWidthEnabled(source->isPercentWidthEnabled());
    target->setPercentHeightEnabled(source->isPercentHeightEnabled());
}

// The strong reference from lock ends with this method, so the raw pointer returned is good only
// while the parent keeps the layer.
engine::Node* GameClientLibUtil::waitingLayer() const {
    auto layer = _waitingLayer.lock();
    return layer && layer->getParent() ? layer.get() : nullptr;
}

void GameClientLibUtil::showWaitingLayer(engine::Node* parent, bool show) {
    // A layer whose parent closed while it showed counts as not up, so the
    // next show works again.
    if (_waitingLayer.lock() && !waitingLayer()) _waitingLayer = {};
    if (show) {
        // A second show while a layer is up does nothing, even for another parent; the layer stays
        // where it was first attached.
        if (!parent || _waitingLayer.lock()) return;
        core::RefPtr<engine::Node> layer(runtime::WaitingLayer::create());
        layer->setAnchorPoint({0, 0});
        // The world origin converted into the parent's space, together with the zero anchor, puts
        // the layer's corner at the origin of the world wherever the parent itself stands.
        layer->setPosition(parent->convertToNodeSpace({0, 0}));
        parent->addChild(layer, 10);
        _waitingLayer = core::WeakRef<engine::Node>(layer.get());
        return;
    }
    if (engine::Node* layer = waitingLayer()) {
        // The reference is dropped before the layer is detached, since removal may destroy it; the
        // local pointer is not used after that.
        _waitingLayer = {};
        layer->removeFromParent();
    }
}

// The name has to equal the client string exactly; any other name, an empty one included, gets the
// general month card picture.
std::string GameClientLibUtil::getMonthCardTitleImage(std::string_view cardName) const {
    if (cardName == ClientString::STRING_MONTHCARD_HUANGJIN) return "images/MonthCard3/huangjinzi.png";
    if (cardName == ClientString::STRING_MONTHCARD_BAIYIN) return "images/MonthCard3/baiyinzi.png";
    if (cardName == ClientString::STRING_MONTHCARD_QINGTONG) return "images/MonthCard3/qingtongzi.png";
    return "images/MonthCard3/yuekazi.png";
}

std::string GameClientLibUtil::getMonthCardContentImage(std::string_view cardName) const {
    if (cardName == ClientString::STRING_MONTHCARD_HUANGJIN) return "images/MonthCard3/yk_huangjin.png";
    if (cardName == ClientString::STRING_MONTHCARD_BAIYIN) return "images/MonthCard3/yk_baiyin.png";
    if (cardName == ClientString::STRING_MONTHCARD_QINGTONG) return "images/MonthCard3/yk_qingtong.png";
    return "images/MonthCard3/yuekazi.png";
}

RewardIcon GameClientLibUtil::getRewardIconPathAndName(int64_t kind, int64_t id,
                                                       const std::optional<std::string>& name) const {
    return rewardLook(kind, id, name, hallRewardLookup());
}

RewardIcon GameClientLibUtil::rewardOrOwnLook(int64_t kind, int64_t id, const std::string& ownIcon,
                                              const std::string& ownName) const {
    using runtime::RewardKind;
    using runtime::isRewardKind;
    // For these three kinds the row's own icon and name are ignored altogether; the look comes
    // from kind and id. For the others, icon and name fall back separately, so a row may keep its
    // own picture and still get the default name.
    if (isRewardKind(kind, RewardKind::Diamond) || isRewardKind(kind, RewardKind::Wealth) ||
        isRewardKind(kind, RewardKind::Item))
        return getRewardIconPathAndName(kind, id);
    return {ownIcon.empty() ? std::string(kDefaultRewardIcon) : ownIcon,
            ownName.empty() ? std::string(ClientString::STRING_SCORE_TYPE_REWARD) : ownName};
}

RewardIcon GameClientLibUtil::upgradeGiftIcon(const core::Json& gift) const {
    return rewardOrOwnLook(core::jsonInt(core::member(gift, "ItemType"), -1), core::jsonInt(core::member(gift, "itemId")),
                           core::jsonText(core::member(gift, "iconPath")), core::jsonText(core::member(gift, "ItemName")));
}

bool GameClientLibUtil::ExchangeGameRoom(std::optional<int64_t> roomId) const {
    // An id the object manager does not know is no error: it falls through to the quick start
    // below, just like a missing id.
    if (roomId)
        if (runtime::RoomInfo* room = runtime::theObjectMgr->GetRoom(*roomId)) {
            // The room is looked up first, so an unknown id resets nothing. Both resets come
            // before EnterRoom, which would otherwise enter the new room on top of the old one's
            // state.
            runtime::theRoomController->Reset();
            runtime::theGameAppRuntime->_Reset();
            runtime::theRoomController->EnterRoom(room);
            return true;
        }
    runtime::RoomSession* session = runtime::theGameAppRuntime->GetRoomSession();
    runtime::GameRoom* gameRoom = session ? session->GetGameRoom() : nullptr;
    runtime::Game* game = gameRoom ? runtime::theObjectMgr->GetGame(gameRoom->GetGameId()) : nullptr;
    if (!game) return false;
    // The runtime is reset only once the game may start. In the other case the current session is
    // left alone, and the result is false even though the progress display is opened.
    if (theVexoClientLogic->checkUpdateGame(game->GetId())) {
        runtime::theGameAppRuntime->_Reset();
        runtime::theRoomController->FastStartGame(game->GetGameTreeNode());
        return true;
    }
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        screenServices().showDownloadProgress(*scene, game->GetId());
    return false;
}

bool GameClientLibUtil::isVaileAppChannel(const core::Json& channels) const {
    return isVaileAppChannel(channels, theConfigMgr->appChannel());
}

// Matching is exact and case-sensitive. An empty list admits no channel, and neither does a null
// value or an entry that is not a string; "all" works both alone and inside a list.
bool GameClientLibUtil::isVaileAppChannel(const core::Json& channels, std::string_view appChannel) {
    auto admits = [&](const core::Json& name) {
        return name.is_string() && (name.get_ref<const std::string&>() == "all" ||
                                    name.get_ref<const std::string&>() == appChannel);
    };
    if (channels.is_array()) return std::any_of(channels.begin(), channels.end(), admits);
    return admits(channels);
}

WealthText GameClientLibUtil::wealthConvertion(int64_t amount) const {
    // Amounts are never negative; one that is shows as it is rather than as a
    // nonsense unit.
    auto text = unitText(amount);
    if (!text) return {std::to_string(amount), UNIT_PLAIN};
    // Cut, never rounded: two decimals while the whole part is short, one from
    // three digits on, so the shown width stays within seven characters.
    size_t drop = text->value.size() > 7 ? 3 : 2;
    // 123456 gives 12.3456, seven characters, and loses two to show 12.34. 1234567 gives 123.4567,
    // eight characters, and loses three to show 123.4.
    text->value.resize(text->value.size() - drop);
    return *text;
}

WealthText GameClientLibUtil::wealthConvertion2(int64_t amount) const {
    auto text = unitText(amount);
    if (!text) return {std::to_string(amount), UNIT_PLAIN};
    // This variant rounds to one decimal where wealthConvertion cuts: 19999 gives 1.9999 and shows
    // as 2.0 here, but as 1.99 there.
    text->value = fmt::format("{:.1f}", std::stod(text->value));
    return *text;
}

DigitRecord GameClientLibUtil::resolveNumber(double number) const {
    // Only the magnitude's digits are meaningful to the digit images.
    int64_t n = static_cast<int64_t>(std::trunc(std::fabs(number)));
    DigitRecord record;
    // The count comes from the printed number, so 0 still has one digit. For -120.9, n is 120, the
    // count is 3 and the digits are stored as 0, 2, 1.
    record.count = static_cast<int>(std::to_string(n).size());
    for (int i = 0; i < record.count; ++i) {
        record.digits.push_back(static_cast<int>(n % 10));
        n /= 10;
    }
    return record;
}

std::string GameClientLibUtil::encodeUrl(std::string_view text) const {
    std::string out;
    // An escaped byte takes three characters, so this is the largest size the result can reach.
    // The loop goes by bytes, so a multi-byte UTF-8 character becomes several escapes.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-' || c == '*';
        if (c == ' ')
            out.push_back('+');
        else if (plain)
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

std::string GameClientLibUtil::decodeUrl(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign; it goes straight to the output and is not
            // turned into a space. A percent sign without two hex digits after it is kept as it
            // stands.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Scans for key=value pairs and skips whatever does not form one, without reporting it. "a=&b=1"
// yields only b, because a has no value, and "a=b=c" yields only a with the value b.
KeyValueTable GameClientLibUtil::parseKeyValueString(std::string_view text) const {
    KeyValueTable table;
    size_t pos = 0;
    while (pos < text.size()) {
        // key: a run of anything but '&' and '=', then '=', then a non-empty value
        size_t keyEnd = pos;
        while (keyEnd < text.size() && isKeyValueChar(text[keyEnd])) ++keyEnd;
        if (keyEnd == pos || keyEnd >= text.size() || text[keyEnd] != '=') {
            // Moving on by a single character tries the rest of the text again and guarantees that
            // the loop ends.
            ++pos;
            continue;
        }
        size_t valueEnd = keyEnd + 1;
        while (valueEnd < text.size() && isKeyValueChar(text[valueEnd])) ++valueEnd;
        if (valueEnd == keyEnd + 1) {
            ++pos;
            continue;
        }
        std::string key(text.substr(pos, keyEnd - pos));
        std::string value(text.substr(keyEnd + 1, valueEnd - keyEnd - 1));
        // Decoding comes after the split, so an escaped '&' or '=' inside the url value does not
        // break the pair apart. Other values keep their escapes, and a repeated key keeps its last
        // value.
        table[key] = key == "url" ? decodeUrl(value) : value;
        pos = valueEnd;
    }
    return table;
}

std::optional<std::string> GameClientLibUtil::getShortName(const std::optional<std::string>& text, int limit,
                                                           std::optional<int> cut) const {
    if (!text) return std::nullopt;
    const std::string& s = *text;
    struct Char {
        size_t begin, length;
        int width;
    };
    std::vector<Char> chars;
    int total = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char lead = static_cast<unsigned char>(s[i]);
        size_t len = utf8Length(lead);
        if (len == 0) {  // a byte that starts no character is dropped
            ++i;
            continue;
        }
        len = std::min(len, s.size() - i);  // a character cut off by the end keeps what is there
        // Width counts display columns, not bytes: one for an ASCII character, two for any other.
        int width = lead <= 127 ? 1 : 2;
        chars.push_back({i, len, width});
        total += width;
        i += len;
    }
    if (total <= limit) return s;
    // With the defaults, a text wider than 12 is cut at 9. Thirteen ASCII letters keep nine; seven
    // Chinese characters, 14 wide, keep five, since four reach only 8. The two dots come on top of
    // that.
    int stopAt = cut.value_or(limit - 3);
    std::string out;
    int running = 0;
    for (const Char& c : chars) {
        out.append(s, c.begin, c.length);
        running += c.width;
        // Tested after the append, so characters are never split, the width may pass stopAt by
        // one, and at least one character is kept even when stopAt is zero or less.
        if (running >= stopAt) break;
    }
    return out + "..";
}

// "a,,b" split at a comma gives a and b; with keepEmpty there is an empty piece between them. With
// keepSeparator each comma found becomes a piece of its own, even next to an empty piece that was
// left out.
std::vector<std::string> GameClientLibUtil::StringSplit(std::string_view text, std::string_view separator,
                                                        bool keepEmpty, bool keepSeparator) const {
    std::vector<std::string> pieces;
    if (separator.empty()) {  // nothing to split at: the whole text is one piece
        if (!text.empty() || keepEmpty) pieces.emplace_back(text);
        return pieces;
    }
    std::string_view rest = text;
    while (true) {
        size_t at = rest.find(separator);
        if (at == std::string_view::npos) {
            if (!rest.empty() || keepEmpty) pieces.emplace_back(rest);
            break;
        }
        if (at > 0 || keepEmpty) pieces.emplace_back(rest.substr(0, at));
        if (keepSeparator) pieces.emplace_back(separator);
        rest = rest.substr(at + separator.size());
    }
    return pieces;
}

void GameClientLibUtil::rewardConfig(RewardList& list, const core::Value& amount, std::string img, std::string name,
                                     bool ignoreImg) const {
    // Without type and id, this entry can never be the target of a merge in mailRewardConfig,
    // which compares the type with a set value.
    list.push_back(RewardEntry{amount, std::move(img), std::move(name), ignoreImg, std::nullopt, std::nullopt});
}

void GameClientLibUtil::mailRewardConfig(RewardList& list, const core::Value& amount, std::string img,
                                         std::string name, bool ignoreImg, int64_t type, int64_t id) const {
    // Items merge only with the same item; any other kind merges with the
    // first entry of its kind whatever the ids.
    for (RewardEntry& e : list) {
        if (e.type != type) continue;
        if (type == 2 && e.id != id) continue;
        // A merge changes only the amount, which becomes a whole number even if it was given as
        // text. The first entry's picture, name and flag stay, and those passed in are dropped.
        e.wealth = core::Value(e.wealth.toInt() + amount.toInt());
        return;
    }
    list.push_back(RewardEntry{amount, std::move(img), std::move(name), ignoreImg, type, id});
}

core::Json GameClientLibUtil::readJsonToTable(std::string_view path) {
    const engine::FileUtils& files = engine::theFileUtils();
    std::string full = files.fullPathForFilename(path);
    // Keeps a usable name for the log when the search paths do not hold the file and the full path
    // is therefore empty.
    std::string where = full.empty() ? std::string(path) : full;
    std::string text = full.empty() ? std::string() : files.getStringFromFile(full);
    if (text.empty()) {
        GC_WARN("{} open field", where);
        return core::Json::object();
    }
    auto decoded = core::parseJson(text);
    if (!decoded) {
        GC_WARN("{} is not valid JSON, read as empty", where);
        return core::Json::object();
    }
    return std::move(*decoded);
}

std::unique_ptr<pugi::xml_document> GameClientLibUtil::loadXml(std::string_view path) const {
    // Through the start-up's reader when it is bound; the same reader otherwise.
    if (theXml) return theXml->loadFile(path);
    return XmlReader().loadFile(path);
}

}  // namespace hall
