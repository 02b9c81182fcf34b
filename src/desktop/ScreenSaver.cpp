#include "desktop/ScreenSaver.h"

#include <SDL.h>

ScreenSaver screenSaver;

namespace {

// X11's requests wait in SDL's connection until its events are pumped: they go now.
void sendNow() { SDL_PumpEvents(); }

}  // namespace

void ScreenSaver::start() {
    // SDL's video would hold the screen saver off from its start, in every state.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The name that the desktop lists among what keeps it awake (and the sound's, where it opens
    // after this).
    SDL_SetHint(SDL_HINT_APP_NAME, "Skitterfen");
    // GLFW owns the thread's Windows message loop: SDL's event pump would dispatch the window's
    // messages itself.
    SDL_SetHint(SDL_HINT_WINDOWS_ENABLE_MESSAGELOOP, "0");
    open = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void ScreenSaver::stop() {
    if (!open) return;
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    open = false;
}

void ScreenSaver::follow(GameState state) {
    const bool holdOff = state == GameState::Playing;
    if (!open || holdOff == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (holdOff) {
        SDL_DisableScreenSaver();
        sendNow();
        return;
    }
    SDL_EnableScreenSaver();
    // Where no session bus answered, SDL 2.26 suspended X's screen saver and never lifts that
    // suspension again; X lifts it when SDL's connection closes. Started again at once, while the
    // picture stands still (paused, or the next World built after a game over).
    stop();
    start();
    sendNow();
}
