#pragma once
// What the fuzz targets that drive components share: in-memory files
// and text resources, and a log that keeps only the current input's lines, so that millions
// of runs do not pile up lines.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/TextResources.hpp"

namespace grove::fuzz {

class MemoryFiles : public Files {
public:
    std::map<std::string, std::string> files;
    std::string dataPath() const override { return "/memory"; }
    bool exists(const std::string& name) const override { return files.count(name) != 0; }
    std::optional<std::string> readAll(const std::string& name) const override {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool writeAll(const std::string& name, const std::string& text) override {
        files[name] = text;
        return true;
    }
};

class MemoryText : public TextResources {
public:
    std::map<std::string, std::string> texts;
    std::optional<std::string> load(const std::string& name) const override {
        const auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::string assetPath(const std::string&) const override { return ""; }
};

class ShortLog : public Log {
public:
    std::vector<std::string> lines, errors;
    void info(const std::string& line) override { lines.push_back(line); }
    void error(const std::string& line) override {
        lines.push_back(line);
        errors.push_back(line);
    }
    void clear() {
        lines.clear();
        errors.clear();
    }
    bool has(const std::string& fragment) const {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

// A resource text's lines as a careful reader takes them, written apart from the app's reader
// so the targets can hold it to them: a leading byte-order mark skipped, LF, CRLF or a lone CR
// ending a line.
inline std::vector<std::string_view> linesOf(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace grove::fuzz

