#include "runtime/CredentialStore.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace runtime {

std::optional<std::string> MemoryCredentialStore::get(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::put(const std::string& key, const std::string& value) {
    _values[key] = value;
    return true;
}

FileCredentialStore::FileCredentialStore(std::string path) : _path(std::move(path)) {
    auto* files = engine::FileUtils::getInstance();
    if (files->isDirectoryExist(_path)) {
        GC_ERROR("credential store {} is a folder; saved logins cannot be read or kept", _path);
        return;
    }
    const auto file = files->readSavedFile(_path);
    if (file.state == engine::FileUtils::SavedFile::State::Missing) return;
    std::string why = file.why.empty() ? "it is not a JSON object" : file.why;
    std::optional<core::Json> json;
    if (file.state == engine::FileUtils::SavedFile::State::Read) json = core::parseJson(file.text, &why);
    if (!json || !json->is_object()) {
        // The next login rewrites the file; what it held stays in the copy.
        GC_ERROR("credential store {} cannot be read ({}); read as empty, {}", _path, why,
                 files->keepDamagedCopyNote(_path));
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.value().is_string()) _values[it.key()] = it.value().get<std::string>();
}

std::optional<std::string> FileCredentialStore::get(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool FileCredentialStore::put(const std::string& key, const std::string& value) {
    auto old = get(key);
    _values[key] = value;
    if (write()) return true;
    if (old) _values[key] = *old;
    else _values.erase(key);
    return false;
}

void FileCredentialStore::remove(const std::string& key) {
    if (_values.erase(key)) write();
}

bool FileCredentialStore::write() const {
    core::Json out = core::Json::object();
    for (const auto& [k, v] : _values) out[k] = v;
    return engine::FileUtils::getInstance()->writeStringToFile(out.dump(), _path, 0600);
}

}  // namespace runtime
