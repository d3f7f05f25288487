#pragma once
// The phone's bridge into the app's own native helper classes: static calls
// on Android (a method of the helper class with a fixed JNI signature and
// positional arguments) and on iPhone, iPad and Mac (a method of the helper
// class with its arguments as named values). Every call answers at once.
#include <map>
#include <string>
#include <vector>

#include "core/Value.h"
#include "runtime/StrStrMap.h"

namespace hall {

class NativeBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;     // Android only
        core::Args args;           // Android: positional
        runtime::StrStrMap named;  // Apple: the argument dictionary
    };
    // ok false: the bridge reported a failure. A nil value: the method gave no answer.
    struct Answer {
        bool ok = false;
        core::Value value;
    };

    virtual ~NativeBridge() = default;
    virtual Answer callStatic(const Call& call) = 0;
};

// The desktop has no native helper: every call fails. The app helper never
// calls it on a desktop platform; it is there so a misrouted call stays harmless.
class DesktopNativeBridge : public NativeBridge {
public:
    Answer callStatic(const Call& call) override;
};

// The stand-in for the phone bridges (tests, headless runs as a phone): it
// records every call and answers from a table by method name; a method the
// table lacks fails.
class RecordingNativeBridge : public NativeBridge {
public:
    Answer callStatic(const Call& call) override;

    void answer(const std::string& method, core::Value value) { _answers[method] = Answer{true, std::move(value)}; }
    void fail(const std::string& method) { _answers[method] = Answer{false, {}}; }
    // Succeeds without an answer.
    void answerNothing(const std::string& method) { _answers[method] = Answer{true, {}}; }

    const std::vector<Call>& calls() const { return _calls; }
    // The method names called, in order.
    std::vector<std::string> methods() const;
    void clearCalls() { _calls.clear(); }

private:
    std::vector<Call> _calls;
    std::map<std::string, Answer> _answers;
};

}  // namespace hall
