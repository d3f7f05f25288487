#pragma once
// Where the runtime keeps what must not lie around in the clear: saved
// accounts (with their password digests, tokens and bank passwords) and any
// other secret. One interface; a file readable only by the user on the
// desktop, memory in tests.
#include <map>
#include <optional>
#include <string>

namespace runtime {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    // False when the value could not be kept.
    virtual bool put(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
};

class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> get(const std::string& key) const override;
    bool put(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override { _values.erase(key); }

private:
    std::map<std::string, std::string> _values;
};

// A JSON object in one file of mode 0600, rewritten whole (temporary file and
// rename) on every change. A damaged file is logged and read as empty.
class FileCredentialStore : public CredentialStore {
public:
    explicit FileCredentialStore(std::string path);
    std::optional<std::string> get(const std::string& key) const override;
    bool put(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    const std::string& path() const { return _path; }

private:
    bool write() const;

    std::string _path;
    std::map<std::string, std::string> _values;
};

}  // namespace runtime
