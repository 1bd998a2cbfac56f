#pragma once
// The sound module: Qt Multimedia with all the audio libraries it pulls in, loaded as a Qt plugin at the first
// alert so that the program links none of it. The program reaches it only through these two interfaces.

#include <QtPlugin>

#include <memory>

class QUrl;

// A sound that the module made, ready to play.
class TSoundPlayer
{
public:
    virtual ~TSoundPlayer() = default;
    // Plays the sound from its beginning; a sound still playing is cut off first. Returns at once.
    virtual void Play() = 0;
};

// The plugin's one object.
class TSoundModule
{
public:
    virtual ~TSoundModule() = default;
    // A player of the WAV at url, made in the calling thread, which runs an event loop; nothing plays yet. A
    // "qrc:" URL reaches the program's own resources, which belong to the whole process.
    virtual std::unique_ptr<TSoundPlayer> CreatePlayer(const QUrl& url) const = 0;
};

#define TSoundModule_iid "stickora.SoundModule/2"
Q_DECLARE_INTERFACE(TSoundModule, TSoundModule_iid)

// The module's file name among the program's parts.
inline constexpr char SoundModuleFileName[] = "stickora-sound.so";
