#pragma once
// The far end that runtime tests script: it records every request in order,
// answers a request name with whatever the test set up, and raises any event
// of any runtime object with any values (delivered at the next frame).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/Backend.h"
#include "runtime/EventSource.h"

namespace runtime {
class Runtime;
}

namespace support {

class ScriptedBackend : public runtime::Backend {
public:
    using Answer = std::function<void(const runtime::Request&)>;

    void attach(runtime::Runtime* runtime) override { _runtime = runtime; }
    void request(const runtime::Request& request) override;

    const std::vector<runtime::Request>& requests() const { return _requests; }
    // "" when nothing was asked.
    std::string lastRequest() const;
    std::vector<std::string> requestTexts() const;
    // The requests of one operation, in order.
    std::vector<runtime::Request> requestsNamed(const std::string& name) const;
    void clearRequests() { _requests.clear(); }

    // Runs answer (at request time, inside the request call) for every later request of that name;
    // answers that raise events still reach their handlers only at the next frame.
    void onRequest(std::string name, Answer answer) { _answers[std::move(name)] = std::move(answer); }

    template <class E>
    void raise(runtime::EventSource<E>& source, E type, core::Args args = {}) {
        source.raise(type, std::move(args));
    }

    runtime::Runtime* runtime() const { return _runtime; }

private:
    runtime::Runtime* _runtime = nullptr;
    std::vector<runtime::Request> _requests;
    std::map<std::string, Answer> _answers;
};

}  // namespace support
