#include "audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "report/Report.h"

namespace {

constexpr const char* kSoundFiles[kSoundCount] = {"Sounds/footsteps.wav", "Sounds/creak.wav",
                                                  "Sounds/sting.wav"};
constexpr int kSampleRate = 44100;
constexpr int kChunkFrames = 1024;

int channelOf(Sound sound) { return static_cast<int>(sound); }

// ALSA, where SDL uses it, prints its own lines on stderr when it finds no sound card; SDL's reason
// says the same in the game's one line. So ALSA is handed a handler that drops them. Where there is
// no libasound (Windows, the web) nothing is loaded and nothing changes.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*format*/, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void quietenAlsa(void*& library, AlsaErrorHandler handler) {
    if (library == nullptr) library = SDL_LoadObject("libasound.so.2");
    if (library == nullptr) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(SDL_LoadFunction(library, "snd_lib_error_set_handler"));
    if (set != nullptr) set(handler);
}

}  // namespace

Audio audio;

void Audio::start() {
    // The game keeps its own main(); SDL is asked for nothing it would have to prepare there.
    SDL_SetMainReady();
    // SIGINT and SIGTERM keep ending the game: SDL would turn them into events nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietenAlsa(alsa, ignoreAlsaError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        report(stderr, "Audio : Notice : No sound device (%s); playing without sound.", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        releaseAlsa();
        return;
    }
    open = true;
    Mix_AllocateChannels(kSoundCount);
    for (int i = 0; i < kSoundCount; ++i) {
        chunks[i] = Mix_LoadWAV(kSoundFiles[i]);
        if (chunks[i] == nullptr) {
            report(stderr, "Audio : Error : Cannot use %s (%s); playing without it.", kSoundFiles[i],
                   Mix_GetError());
        }
    }
}

void Audio::stop() {
    if (!open) return;
    for (int i = 0; i < kSoundCount; ++i) {
        halt(static_cast<Sound>(i));
        Mix_FreeChunk(chunks[i]);
        chunks[i] = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    releaseAlsa();
    open = false;
}

void Audio::releaseAlsa() {
    if (alsa == nullptr) return;
    // ALSA's default handler back before the library may go.
    quietenAlsa(alsa, nullptr);
    SDL_UnloadObject(alsa);
    alsa = nullptr;
}

void Audio::play(Sound sound) {
    const int i = channelOf(sound);
    if (chunks[i] == nullptr) return;
    Mix_PlayChannel(i, chunks[i], 0);
    started[i] = true;
    paused[i] = false;
}

void Audio::loop(Sound sound, bool audible) {
    const int i = channelOf(sound);
    if (chunks[i] == nullptr || (started[i] && paused[i] == !audible)) return;
    if (!started[i]) {
        if (!audible) return;
        Mix_PlayChannel(i, chunks[i], -1);
        started[i] = true;
    } else if (audible) {
        Mix_Resume(i);
    } else {
        Mix_Pause(i);
    }
    paused[i] = !audible;
}

void Audio::loopFromStart(Sound sound, bool running) {
    const int i = channelOf(sound);
    if (running == started[i]) return;
    if (running) {
        loop(sound, true);
    } else {
        halt(sound);
    }
}

void Audio::halt(Sound sound) {
    const int i = channelOf(sound);
    // A halt also drops the channel's placement in the mixer.
    if (open) Mix_HaltChannel(i);
    started[i] = false;
    paused[i] = false;
    placement[i] = {};
}

void Audio::place(Sound sound, SoundPlacement where) {
    const int i = channelOf(sound);
    if (chunks[i] == nullptr || where == placement[i]) return;
    Mix_SetPosition(i, where.angle, where.distance);
    placement[i] = where;
}

void Audio::toggleMute() {
    muted = !muted;
    if (open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}
