#pragma once
// What the plug-in buttons ask of the screens they open, beyond making them.
// A button makes its screen through the screen registry by name and then, where
// its tap says so, calls one of these on it; a screen offers the operation by
// deriving from the interface. A screen that does not is opened as it is (one
// log line), so a button never depends on a screen's class.
#include <cstdint>
#include <functional>

#include "core/Json.h"

namespace hall {

// The activity centre: shows the activity of that id.
class ActivityScreen {
public:
    virtual ~ActivityScreen() = default;
    virtual void showActivityLayer(int64_t activityId) = 0;
};

// The prize exchange: switches to its award page before it is added.
class AwardPageScreen {
public:
    virtual ~AwardPageScreen() = default;
    virtual void showWithAward() = 0;
};

// The user centre: selects its backpack page after it is added.
class PackagePageScreen {
public:
    virtual ~PackagePageScreen() = default;
    virtual void showPackagePage() = 0;
};

// The share picker: one share info per target, each with the callback that
// hears the share result code.
class ShareInfoScreen {
public:
    using ResultCallback = std::function<void(int code)>;
    virtual ~ShareInfoScreen() = default;
    virtual void setWechatShareInfo(const core::Json& info, ResultCallback callback) = 0;
    virtual void setWCMomentsShareInfo(const core::Json& info, ResultCallback callback) = 0;
};

// The contact dialog: calls back when the contact button's tip is to show again.
class ContactScreen {
public:
    virtual ~ContactScreen() = default;
    virtual void setTipCallback(std::function<void()> callback) = 0;
};

}  // namespace hall
