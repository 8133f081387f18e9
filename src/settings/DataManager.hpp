#pragma once
// Loads the settings record from the preference store, or stores its defaults on the first
// start, and writes the whole record back after every change.
#include "engine/Component.hpp"
#include "settings/StartPriority.hpp"

namespace grove {

class ModelManager;
class SaveFailureListener;

class DataManager : public Component {
public:
    ModelManager* modelManager = nullptr;

    int startPriority() const override { return StartPriority::Store; }
    void start() override;

    void TryGetData();
    void GetData();
    void SetData();
    void printdata();

private:
    SaveFailureListener* saveNotice_ = nullptr;  // found on the first failed save and kept
    ModelManager& model();
};

}  // namespace grove
