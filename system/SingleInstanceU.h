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
};

// A lock on the file "stickora.lock" inside the data folder itself, so that every copy on that folder is
// kept off it, whatever path or runtime folder it reaches the folder by. The system drops the lock when its
// copy ends, also when it dies, so a copy that crashed never keeps the next one out. A folder in which no
// lock file can be made or opened cannot be written to either, and is left unclaimed.
std::unique_ptr<TSingleInstance> CreateSingleInstance();
