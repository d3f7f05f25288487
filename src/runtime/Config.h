#pragma once
// An INI file of keys in sections, addressed as "Section.Key". Saving writes a
// temporary file and renames it over the old one, so a crash mid-write keeps
// the previous file whole. Reading stops at the first line that is not whole
// and well formed (a file cut short by a crash), keeping what came before.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"

namespace runtime {

class Config : public core::Ref {
public:
    // Points the object at a file and reads it; a missing file reads as empty.
    // A damaged one (unreadable, over the cap, or read only in part) is copied
    // aside and reported before a save can replace it.
    void SetSource(std::string path);
    const std::string& source() const { return _path; }
    // Replaces the content with the parsed text (the file is not touched);
    // false when the text was read only up to a line that is not whole and
    // well formed.
    bool LoadFromString(std::string_view text);

    std::string GetStringDefault(std::string_view key, std::string_view fallback = "") const;
    int64_t GetIntDefault(std::string_view key, int64_t fallback = 0) const;
    bool GetBoolDefault(std::string_view key, bool fallback = false) const;
    bool HasKey(std::string_view key) const;

    // Any value is stored and read back exactly. A key that an INI line cannot
    // hold (empty, with '=', a line break or blanks at its ends, or starting as a
    // header or comment) is refused with a log line.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int64_t value);
    void SetBool(std::string_view key, bool value);
    void Remove(std::string_view key);

    // Writes the source file; false (and one log line) when there is none or it cannot be written.
    bool Save() const;
    std::string toText() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;  // in file order
    };
    const std::string* find(std::string_view key) const;
    Section& section(std::string_view name);

    std::string _path;
    std::vector<Section> _sections;
};

}  // namespace runtime
