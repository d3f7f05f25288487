/*
 * Turns a player's "SendSpeakOverAll" request into a broadcast paid with one horn. The account is
 * charged first; only then does the handler copy the new count into the client's own items and
 * dispatch the events, so listeners find the count already changed.
 */
#include "runtime/local/LocalHorn.h"

#include <optional>

#include "core/Log.h"
#include "core/Text.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/UserItem.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

std::optional<int64_t> LocalHorn::spend(int64_t user, const std::string& text) {
    // Refused before the account is touched. An ASCII letter counts 1 unit and a three-byte
    // Chinese character (3 + 1) / 2 = 2, so 45 such characters (90 units) pass and 46 (92) do not.
    if (text.empty() || core::lengthUnits(text) > kMaxUnits) return std::nullopt;
    int64_t left = 0;
    const bool ok = _accounts->update(user, [&](LocalAccount& a) {
        auto it = a.items.find(kHornItem);
        if (it == a.items.end() || it->second <= 0) return false;
        // The count is copied out before the erase, which ends the iterator's life. A spent-out
        // item leaves no zero entry behind, and the handler mirrors that with removeItem.
        left = --it->second;
        if (left == 0) a.items.erase(it);
        return true;
    });
    if (!ok) return std::nullopt;
    return left;
}

void installLocalHorn(LocalBackend& backend) {
    auto horn = std::make_shared<LocalHorn>(backend.accounts);
    LocalPlaza& plaza = backend.plaza;
    plaza.serve("SendSpeakOverAll", [&plaza, horn](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        const std::string text = r.args.empty() ? std::string() : r.args[0].toText();
        // User 0 stands for nobody logged in and is refused like a failed spend.
        const auto left = user ? horn->spend(user, text) : std::nullopt;
        if (!left) {
            // The horn count is told again, unchanged: the sender stops waiting
            // and may send the same text once more.
            GC_LOG("local plaza: user {} broadcast refused", user);
            rt.plaza().dispatch(PlazaSessionEventType::EVENT_ITEM_UPDATE, {LocalHorn::kHornItem});
            return;
        }
        GC_LOG("local plaza: user {} broadcast with a horn, {} left", user, *left);
        Myself& me = rt.myself();
        if (*left > 0) {
            auto item = core::make<UserItem>();
            item->id = LocalHorn::kHornItem;
            item->count = *left;
            me.setItem(item);
        } else {
            me.removeItem(LocalHorn::kHornItem);
        }
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_ITEM_UPDATE, {LocalHorn::kHornItem});
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_PLAZA_MESSAGE,
                            {MSG_TYPE_ITEM_USE, MSG_FLAG_SHOW_SCROLLER, me.GetNickname() + "：" + text});
    });
}

}  // namespace runtime::local
