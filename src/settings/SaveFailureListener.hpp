#pragma once
// Told by DataManager when the settings could not be written (a full or read-only disk), so the
// screen can say so. The store finds it on the object "SaveNotice"; none there, nothing is told.
namespace grove {

class SaveFailureListener {
public:
    // A save failed with the system's errno `errorNumber` (0: unknown).
    virtual void saveFailed(int errorNumber) = 0;

protected:
    ~SaveFailureListener() = default;
};

}  // namespace grove
