#pragma once
// A developer check of JSON reading and writing: ReadDelay seconds after it starts it reads the
// sample file of player records from the data folder and logs it (writing the file first when
// there is none), and WriteSample writes SampleCount fresh records. A file that cannot be read
// as player records is logged as an error; nothing else happens.
#include <string>

#include "engine/Component.hpp"

namespace grove {

class JsonSelfTest : public Component {
public:
    static constexpr const char* SampleFile = "PlayerRecords.json";
    static constexpr int SampleCount = 100;
    static constexpr double ReadDelay = 3.0;
    static constexpr int MaxDepth = 16;    // nesting deeper than this is refused, not recursed into
    static constexpr int LoggedRecords = 5;  // the first few records are logged one by one

    void start() override;
    void update() override;

    void ReadSample();
    void WriteSample();

private:
    double startedAt_ = 0;
    bool read_ = false;
};

}  // namespace grove
