#pragma once
// Keeps a second copy of the program off a data folder that a running copy already uses.

#include <QString>

#include <memory>

class TSingleInstance
{
public:
    virtual ~TSingleInstance() = default;
    // Claims the data folder for this copy for as long as the object lives; the folder must exist. Returns
    // false, and writes nothing, when another running copy holds it. Claiming again (after the folder was
    // made anew) moves the claim to the folder as it now is.
    virtual bool Claim(const QString& folder) = 0;
    // Whether the folder that the path names now is the one this copy holds: false once it was deleted,
    // renamed or replaced since the claim. A folder that could not be claimed counts as held.
    virtual bool Holds(const QString& folder) const = 0;
};

// A lock on the data folder itself, so that every copy on that folder is kept off it, whatever path or
// runtime folder it reaches the folder by, and no file in it can be deleted to break the lock. The system
// drops the lock when its copy ends, also when it dies, so a copy that crashed never keeps the next one out.
// Nothing is created in the folder. A folder that cannot be opened cannot be written to either, and is left
// unclaimed.
std::unique_ptr<TSingleInstance> CreateSingleInstance();
