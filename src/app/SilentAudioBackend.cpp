#include "app/SilentAudioBackend.h"

namespace app {

bool SilentAudioBackend::play(int id, const std::string&, const std::string&, bool loop, float) {
    if (loop)
        _looping.insert(id);
    else
        _ended.push_back(id);
    return true;
}

void SilentAudioBackend::stop(int id) {
    _looping.erase(id);
}

// A looping sound made one-shot ends now; a one-shot made looping keeps playing.
void SilentAudioBackend::setLoop(int id, bool loop) {
    if (loop) {
        std::erase(_ended, id);
        _looping.insert(id);
    } else if (_looping.erase(id)) {
        _ended.push_back(id);
    }
}

std::vector<int> SilentAudioBackend::takeFinished() {
    std::vector<int> out;
    out.swap(_ended);
    return out;
}

}  // namespace app
