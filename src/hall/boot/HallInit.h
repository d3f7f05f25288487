#pragma once
// The hall initialisation: binds the hall's long-lived services and tables to
// their globals once per process, in a fixed order. A service may rely while it
// is being bound only on the globals bound before it (the request builder reads
// the API address from the configuration manager; the hub registers with the
// runtime's objects), so the order is a table, not a sequence of calls spread
// over the code.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hall {

// The module-path prefix of the hall's screens.
inline constexpr std::string_view UIBehave = "hall.uibehave_3";

class HallInit {
public:
    using Binder = std::function<void()>;

    struct Step {
        std::string global;
        Binder bind;    // empty while the service's own module does not provide it
        Binder unbind;  // undoes bind; empty when there is nothing to undo
    };

    // The steps in binding order, one per global.
    static const std::vector<Step>& steps();

    // Sets the binder of a global, which its own module provides; returns the
    // step as it was, so a test can put it back. A global that is not in the
    // table is a programming error (std::invalid_argument).
    static Step provide(std::string_view global, Binder bind, Binder unbind = {});

    // Binds every step in order. Not trapped: a failing binder ends the start-up
    // (the steps bound before it stay bound until teardown).
    static void run();
    // Unbinds what run bound, last first, so the next run starts fresh.
    static void teardown();

    static bool isBound(std::string_view global);
    // The globals bound so far, in the order they were bound.
    static const std::vector<std::string>& boundGlobals();

private:
    static std::vector<Step>& table();
};

}  // namespace hall
