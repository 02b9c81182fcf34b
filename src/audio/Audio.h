#pragma once

#include "audio/SoundPlacement.h"

struct Mix_Chunk;

// The game's sounds. Each has its own mixer channel, the channel numbered as the sound.
enum class Sound { Footsteps = 0, Creak = 1, Sting = 2 };
constexpr int kSoundCount = 3;

// The process-wide sound output: SDL's audio alone (GLFW keeps the window and the keys) with
// SDL_mixer. Opened once, and the sounds loaded once, by start. Without a device, or for a sound
// whose file could not be read, every call is silently nothing: the game plays on without it.
class Audio {
public:
    bool open = false;
    bool muted = false;
    Mix_Chunk* chunks[kSoundCount] = {};
    // What is on each channel: started (playing or paused), and if so paused; and the last
    // placement given, so that an unchanged one is not handed to the mixer again.
    bool started[kSoundCount] = {};
    bool paused[kSoundCount] = {};
    SoundPlacement placement[kSoundCount] = {};
    // libasound, held while its error handler is the game's (see Audio.cpp); null elsewhere.
    void* alsa = nullptr;

    // Opens the device and reads Sounds/*.wav; prints one line on stderr for a missing device or
    // for each file it cannot use.
    void start();
    // Stops every sound, frees them and closes the device.
    void stop();

    // Plays sound once, from its start.
    void play(Sound sound);
    // Keeps sound looping while audible, paused while not; started at its first audible call.
    void loop(Sound sound, bool audible);
    // Plays sound from its start and on, in a loop, while running; stopped at once when not.
    void loopFromStart(Sound sound, bool running);
    void halt(Sound sound);
    void place(Sound sound, SoundPlacement where);
    void toggleMute();
    void releaseAlsa();
};

extern Audio audio;
