#pragma once
// The client's key-value storage: texts, integers, reals and booleans under
// text keys, kept in one JSON file in the writable folder. Setters change the
// values in memory; flush() writes the file by atomic replace, so a crash
// mid-write keeps the previous file whole. A corrupt file is logged and read
// as empty.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    // The process instance, kept in the writable folder of theFileUtils() at
    // its first use. destroyInstance() flushes and drops it, so the next
    // getInstance() reads the file afresh (a restart; tests).
    static UserDefault* getInstance();
    static void destroyInstance();

    explicit UserDefault(std::string filePath);
    ~UserDefault();  // flushes unsaved values
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Each getter gives the default when the key is absent or its value does
    // not convert (a text holding a number converts to a number).
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = "") const;
    int64_t getIntegerForKey(std::string_view key, int64_t defaultValue = 0) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0) const {
        return static_cast<float>(getDoubleForKey(key, defaultValue));
    }
    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;

    void setStringForKey(std::string_view key, std::string_view value);
    void setIntegerForKey(std::string_view key, int64_t value);
    void setDoubleForKey(std::string_view key, double value);
    void setFloatForKey(std::string_view key, float value) { setDoubleForKey(key, value); }
    void setBoolForKey(std::string_view key, bool value);
    void deleteValueForKey(std::string_view key);
    bool hasKey(std::string_view key) const;

    // Writes the values if they changed since the last write; false if the
    // write failed (the values stay in memory and a later flush retries).
    bool flush();
    int flushCount() const { return _flushes; }  // completed writes, for tests
    const std::string& filePath() const { return _filePath; }

private:
    const core::Json* find(std::string_view key) const;
    void load();
    void set(std::string_view key, core::Json value);

    std::string _filePath;
    core::Json* _values;  // an object; owned, kept out of line so the header stays light
    bool _dirty = false;
    int _flushes = 0;
};

}  // namespace engine
