#pragma once
// The sound module: Qt Multimedia with all the audio libraries it pulls in, loaded at the first alert so that
// the program links none of it. Only plain C functions cross between the program and the module.

extern "C" {
// A player of the WAV at url, made in the calling thread, which runs an event loop; nothing plays yet. A
// "qrc:" URL reaches the program's own resources, which belong to the whole process.
void* StickoraSoundCreate(const char* url);
// Plays the sound from its beginning; a sound still playing is cut off first. Returns at once.
void StickoraSoundPlay(void* sound);
void StickoraSoundDestroy(void* sound);
}

// The module's file name among the program's parts, and the names its functions are looked up by.
inline constexpr char SoundModuleFileName[] = "stickora-sound.so";
inline constexpr char SoundCreateName[] = "StickoraSoundCreate";
inline constexpr char SoundPlayName[] = "StickoraSoundPlay";
inline constexpr char SoundDestroyName[] = "StickoraSoundDestroy";
