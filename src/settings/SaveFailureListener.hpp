#pragma once
// Told when what the user did could not be written (a full or read-only disk), so the screen can
// say so: by DataManager for the settings, by the focus timer for a finished period. Found on the
// object "SaveNotice"; none there, nothing is told.
namespace grove {

class SaveFailureListener {
public:
    // A save failed with the system's errno `errorNumber` (0: unknown).
    virtual void saveFailed(int errorNumber) = 0;
    // A finished focus period could not be written to the focus record (errno, 0: unknown).
    virtual void recordNotWritten(int errorNumber) = 0;

protected:
    ~SaveFailureListener() = default;
};

}  // namespace grove
