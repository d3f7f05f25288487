#pragma once
// A shared library opened the first time a run needs it instead of by the
// dynamic loader at launch. Libraries only some runs use (the web client, the
// sound mixer, the picture codecs) each pull in a dozen others; loading and
// relocating all of them was the largest part of the start-up. A library that
// will not open, or lacks a function, is logged once and stays closed: the
// facility it serves reports failure, the client goes on.
#include <string>

namespace engine {

class SharedLibrary {
public:
    // soname: the name the loader knows it by ("libcurl.so.4"); what: what it
    // is for, for the log line of a failure.
    SharedLibrary(std::string soname, std::string what);
    ~SharedLibrary();  // stays loaded: its code may still be on a thread of its own
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library on the first call; false (logged once) when it is missing.
    bool open();
    // Points slot at the library's function name; false (logged) when the
    // library is missing or lacks it. F is the function's own type, from its
    // header's declaration: bind(api.init, "curl_global_init").
    template <class F>
    bool bind(F*& slot, const char* name) {
        slot = reinterpret_cast<F*>(symbol(name));
        return slot != nullptr;
    }

    const std::string& soname() const { return _soname; }

private:
    void* symbol(const char* name);

    std::string _soname, _what;
    void* _handle = nullptr;
    bool _tried = false;
};

}  // namespace engine
