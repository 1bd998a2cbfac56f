#pragma once
// Keeps a second copy of the program off a data folder that a running copy already uses.

#include <QString>

#include <memory>

class TSingleInstance
{
public:
    virtual ~TSingleInstance() = default;
    // Claims the folder for this copy for as long as the object lives. Returns false, and leaves every file
    // of the folder alone, when another running copy holds it.
    virtual bool Claim(const QString& folder) = 0;
};

// A lock file in the user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder), named after the
// data folder's path, so copies on different data folders may run side by side. A copy that died leaves a
// lock that the next start takes over.
std::unique_ptr<TSingleInstance> CreateSingleInstance();
