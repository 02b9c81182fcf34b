// The screen kept awake while a game is played, and only then, as the desktop itself sees it: X's
// own screen saver (MIT-SCREEN-SAVER), on a session bus where no desktop answers for it; and what
// a stand-in org.freedesktop.ScreenSaver on the session bus is asked. The game runs its desktop
// frames in real time, played by a virtual pad alone, whose input is no activity to X.
//
// These need a display of their own whose screen saver comes on within seconds (xset s N), and a
// private session bus: tests/e2e/screen_saver.sh gives them both and runs them.
#include <GLFW/glfw3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/GameFixture.h"
#include "app/Window.h"
#include "desktop/DesktopHooks.h"
#include "desktop/Gamepads.h"
#include "desktop/ScreenSaver.h"
#include "support/Files.h"
#include "support/VirtualPad.h"
#include "world/Player.h"
#include "world/Registry.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The game as the desktop runs it, with its pads and its screen saver started, at 50 frames a
// second of real time: the screen saver's timeout is real time. A and D turn 2 degrees a frame.
class ScreenSaverFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game.state = GameState::Waiting;
        game.padHeld = PadDirections{};
        gamepads.start();
        screenSaver.start();
        ASSERT_TRUE(gamepads.open && screenSaver.open) << SDL_GetError();
        nextFrame = Clock::now();
    }
    void TearDown() override {
        screenSaver.stop();
        gamepads.stop();
        GameFixture::TearDown();
    }
    void frame() {
        runFrame(window, 0.02f, desktopFrame);
        nextFrame += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(nextFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // The pad turns the player from the start (yaw 180) towards the living trunk at (4, 0, -6),
    // yaw 142, and walks into it: the game is over.
    void walkIntoTheTrunk(VirtualPad& pad) {
        pad.stick(kFull, 0);
        for (int i = 0; i < 200 && std::abs(std::remainder(player->yaw - 142.0f, 360.0f)) > 0.5f; ++i) {
            frame();
        }
        pad.stick(0, -kFull);
        for (int i = 0; i < 300 && game.state == GameState::Playing; ++i) frame();
        pad.stick(0, 0);
        ASSERT_EQ(game.state, GameState::GameOver);
    }

    Clock::time_point nextFrame;
};

// X's screen saver, through a connection of the test's own.
class XSaver {
public:
    XSaver() : display(XOpenDisplay(nullptr)) {}
    ~XSaver() {
        if (display != nullptr) XCloseDisplay(display);
    }
    XSaver(const XSaver&) = delete;
    XSaver& operator=(const XSaver&) = delete;

    // Seconds without input before it comes on (xset s N).
    int timeout() {
        int seconds = 0;
        int interval = 0;
        int blanking = 0;
        int exposures = 0;
        XGetScreenSaver(display, &seconds, &interval, &blanking, &exposures);
        return seconds;
    }
    bool on() {
        XScreenSaverInfo info{};
        XScreenSaverQueryInfo(display, DefaultRootWindow(display), &info);
        return info.state == ScreenSaverOn;
    }
    // As if the player had touched the keyboard.
    void activity() {
        XResetScreenSaver(display);
        XSync(display, False);
    }

    Display* display;
};

TEST_F(ScreenSaverFixture, XScreenSaverStaysOffWhileAPadPlaysAndOnlyThen) {
    XSaver saver;
    ASSERT_NE(saver.display, nullptr);
    int event = 0;
    int error = 0;
    ASSERT_TRUE(XScreenSaverQueryExtension(saver.display, &event, &error)) << "no MIT-SCREEN-SAVER";
    const int timeout = saver.timeout();
    ASSERT_TRUE(timeout >= 1 && timeout <= 10) << "the screen saver comes on after " << timeout
                                               << " s: xset s 2 first, as tests/e2e/screen_saver.sh does";
    // Long enough for the screen saver to have come on twice over.
    const double deadline = 5.0 * timeout + 10.0;
    auto framesUntil = [&](bool on) {
        const Clock::time_point start = Clock::now();
        while (saver.on() != on && secondsSince(start) < deadline) frame();
        return secondsSince(start);
    };

    // Waiting: the screen may sleep.
    VirtualPad pad;
    saver.activity();
    const double waitingOn = framesUntil(true);
    ASSERT_TRUE(saver.on()) << "no screen saver after " << waitingOn << " s on the waiting screen";

    // The pad alone starts a game and turns the player round and round for several timeouts.
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    frame();
    ASSERT_EQ(game.state, GameState::Playing);
    const double startedOff = framesUntil(false);
    ASSERT_FALSE(saver.on()) << "the screen saver stayed on " << startedOff << " s into the game";
    pad.stick(-kFull, 0);
    const Clock::time_point playing = Clock::now();
    int framesOn = 0;
    int played = 0;
    while (secondsSince(playing) < 4.0 * timeout) {
        frame();
        ++played;
        if (saver.on()) ++framesOn;
    }
    const double heldOff = secondsSince(playing);
    EXPECT_EQ(framesOn, 0) << "of " << played << " frames of play";
    ASSERT_EQ(game.state, GameState::Playing);

    // Paused: the screen may sleep again, the timeout after the pause.
    pad.stick(0, 0);
    pad.tap(SDL_CONTROLLER_BUTTON_B);
    frame();
    ASSERT_EQ(game.state, GameState::Waiting);
    const double pausedOn = framesUntil(true);
    EXPECT_TRUE(saver.on()) << "no screen saver " << pausedOn << " s after the pause";

    // Played on from the pause into the trunk: after the game over the screen may sleep too.
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    frame();
    ASSERT_EQ(game.state, GameState::Playing);
    framesUntil(false);
    ASSERT_FALSE(saver.on());
    walkIntoTheTrunk(pad);
    const double overOn = framesUntil(true);
    EXPECT_TRUE(saver.on()) << "no screen saver " << overOn << " s after the game over";

    std::printf(
        "screen saver after %d s without input: on %.1f s into the waiting screen; off %.2f s "
        "into the game and for all of %.1f s (%d frames) of pad play; on %.1f s after the pause "
        "and %.1f s after the game over\n",
        timeout, waitingOn, startedOff, heldOff, played, pausedOn, overOn);
}

// What the stand-in service recorded, one call a line: "Inhibit APPLICATION: REASON -> COOKIE" and
// "UnInhibit COOKIE".
std::vector<std::string> recordedCalls(const char* log) {
    std::vector<std::string> calls;
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

TEST_F(ScreenSaverFixture, InhibitsOverTheSessionBusWhilePlayingAndOnlyThen) {
    const char* log = std::getenv("SKITTERFEN_INHIBIT_LOG");
    ASSERT_NE(log, nullptr) << "SKITTERFEN_INHIBIT_LOG names the stand-in service's record "
                               "(tests/e2e/screen_saver.sh)";
    // The service answers before the frame goes on; the frames after give it a moment more.
    auto framesUntilCalls = [&](size_t count) {
        for (int i = 0; i < 250 && recordedCalls(log).size() < count; ++i) frame();
        return recordedCalls(log);
    };

    VirtualPad pad;
    frames(10);
    EXPECT_EQ(recordedCalls(log).size(), 0u) << "asked on the waiting screen";

    pad.tap(SDL_CONTROLLER_BUTTON_A);
    std::vector<std::string> calls = framesUntilCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    const std::string first = calls[0];
    ASSERT_EQ(first.rfind("Inhibit Skitterfen: ", 0), 0u) << first;
    const std::string firstCookie = first.substr(first.rfind(' ') + 1);
    pad.stick(-kFull, 0);
    frames(50);
    EXPECT_EQ(recordedCalls(log).size(), 1u) << "asked again while playing";

    // Paused: let go, with the cookie it was given.
    pad.stick(0, 0);
    pad.tap(SDL_CONTROLLER_BUTTON_B);
    calls = framesUntilCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "UnInhibit " + firstCookie);
    EXPECT_EQ(game.state, GameState::Waiting);

    // Played on from the pause: held off again, and let go at the game over.
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    calls = framesUntilCalls(3);
    ASSERT_EQ(calls.size(), 3u);
    ASSERT_EQ(calls[2].rfind("Inhibit Skitterfen: ", 0), 0u) << calls[2];
    const std::string secondCookie = calls[2].substr(calls[2].rfind(' ') + 1);
    walkIntoTheTrunk(pad);
    calls = framesUntilCalls(4);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3], "UnInhibit " + secondCookie);

    // Start leaves the game over for the waiting screen: nothing more to ask.
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    frames(10);
    EXPECT_EQ(game.state, GameState::Waiting);
    EXPECT_EQ(recordedCalls(log).size(), 4u);
    for (const std::string& call : recordedCalls(log)) std::printf("recorded: %s\n", call.c_str());
}

}  // namespace
