#pragma once
// One request from a runtime object to the far end of the connection: the
// operation's name as the caller spells it and its arguments in order.
#include <string>

#include "core/Ref.h"
#include "core/Value.h"

namespace runtime {

struct Request {
    std::string name;
    core::Args args;
    // The object that sent it (a room session answers on itself); a record
    // does not keep it alive.
    core::WeakRef<core::Ref> source;

    // "SendQueryRoomsInfo([3,7])", "SendBuyMallItem(161, 1, 0)": texts quoted.
    std::string text() const;
};

}  // namespace runtime
