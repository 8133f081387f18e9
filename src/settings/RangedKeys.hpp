#pragma once
// Settings of our own beyond the settings record (night mode, sound levels): integer keys of the
// preference store, each with a range, held in a struct's fields that carry the defaults. A key
// never written keeps its default without a word; a stored value out of range is read as the
// default with a log line that names the key; all of a struct's keys are saved in one write.
#include <algorithm>
#include <span>
#include <string>

#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace grove {

template <class S>
struct RangedKey {
    const char* key;
    int S::*field;
    int low, high;
    std::span<const int> only = {};  // when given, the only values allowed (within low-high)

    bool allows(int v) const {
        if (v < low || v > high) return false;
        return only.empty() || std::find(only.begin(), only.end(), v) != only.end();
    }
    // "0-100", or the allowed values as "0, 15, 30 or 60".
    std::string rangeText() const {
        if (only.empty()) return std::to_string(low) + "-" + std::to_string(high);
        std::string out;
        for (size_t i = 0; i < only.size(); ++i) {
            if (i > 0) out += i + 1 == only.size() ? " or " : ", ";
            out += std::to_string(only[i]);
        }
        return out;
    }
};

template <class S>
void loadRangedKeys(S& s, std::span<const RangedKey<S>> keys, const PreferenceStore& prefs, Log& log) {
    for (const RangedKey<S>& k : keys) {
        if (!prefs.hasKey(k.key)) continue;
        const int v = prefs.getInt(k.key);
        if (!k.allows(v)) {
            log.info(std::string(k.key) + " " + std::to_string(v) + " is out of range " + k.rangeText() +
                     ", read as " + std::to_string(s.*(k.field)));
            continue;
        }
        s.*(k.field) = v;
    }
}

template <class S>
void saveRangedKeys(const S& s, std::span<const RangedKey<S>> keys, PreferenceStore& prefs) {
    PreferenceBatch batch(prefs);
    for (const RangedKey<S>& k : keys) prefs.setInt(k.key, s.*(k.field));
    batch.commit();
}

}  // namespace grove
