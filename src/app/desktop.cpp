#include "app/desktop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/host.h"
#include "app/renderer.h"
#include "composition/game_installs.h"
#include "platform/runtime/fakes.h"

namespace kl {

namespace {

// After a stall, catch up a little, not a lot.
constexpr double mostOwedTicks = 5;
// While the tick is frozen only an event changes anything; this bounds a wait
// all the same.
constexpr int frozenWaitMs = 250;

// The window's events as the loop's source, and its picture.
class Window : public EventSource {
public:
    Window(Host& host, SDL_Window* window, SDL_Renderer* sdl)
        : host_(host), window_(window), sdl_(sdl), renderer_(sdl), last_(SDL_GetPerformanceCounter()) {}

    Turn next(Game& game) override {
        Turn turn;
        turn.repaint = !drawn_;
        SDL_Event e;
        while (SDL_PollEvent(&e)) take(game, e, turn);
        DisplayRequests& requests = game.stage().requests;
        // Full screen only once a first frame shows: the switch waits for the
        // window manager's answer, a tenth of a second when none answers.
        if (drawn_ && requests.fullScreen != fullScreen_) {
            fullScreen_ = requests.fullScreen;
            SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (requests.frameRate > 0) {
            owed_ = std::min(mostOwedTicks, owed_ + seconds(now - last_) * requests.frameRate);
            turn.ticks = static_cast<long long>(owed_);
            owed_ -= static_cast<double>(turn.ticks);
        } else {
            owed_ = 0;
        }
        last_ = now;
        return turn;
    }

    void draw(Game& game) override {
        renderer_.draw(game.stage());
        SDL_RenderPresent(sdl_);
        if (!drawn_) host_.services().log.line("window: first frame shown");
        drawn_ = true;
    }

    // Sleeps until the next tick is owed; an event ends the sleep early.
    void wait(Game& game) override {
        const int rate = game.stage().requests.frameRate;
        int ms = frozenWaitMs;
        if (rate > 0) {
            const double due = (1 - owed_) / rate - seconds(SDL_GetPerformanceCounter() - last_);
            ms = static_cast<int>(std::ceil(due * 1000));
        }
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    }

private:
    double seconds(const Uint64 counts) const {
        return static_cast<double>(counts) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void take(Game& game, const SDL_Event& e, Turn& turn) {
        switch (e.type) {
            case SDL_QUIT:
                game.closeApplication();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) game.pointerDown(e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) game.pointerUp(e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(game, e.key);
                break;
            case SDL_TEXTINPUT:
                host_.textInput().type(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        game.deactivate();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        game.activate();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        turn.repaint = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                turn.repaint = true;
                break;
            default:
                break;
        }
    }

    void key(Game& game, const SDL_KeyboardEvent& k) {
        const bool down = k.type == SDL_KEYDOWN;
        switch (k.keysym.sym) {
            case SDLK_F11:
                if (down && !k.repeat) game.stage().requests.fullScreen = !fullScreen_;
                break;
            case SDLK_ESCAPE:
                if (!k.repeat) down ? game.keyDown(DeviceKey::Back) : game.keyUp(DeviceKey::Back);
                break;
            case SDLK_MENU:
                if (!k.repeat) down ? game.keyDown(DeviceKey::Menu) : game.keyUp(DeviceKey::Menu);
                break;
            case SDLK_BACKSPACE:
                // Text events carry no deletion; the field takes it as U+0008.
                if (down) host_.textInput().type("\b");
                break;
            default:
                break;
        }
    }

    Host& host_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    Renderer renderer_;
    bool fullScreen_ = false;
    bool drawn_ = false;
    Uint64 last_;
    double owed_ = 0;
};

bool softwareAsked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// A software renderer draws into the window's own surface, presented as it
// stands; without the hint SDL would copy it through an OpenGL texture, on
// the CPU too when there is no GPU.
SDL_Renderer* softwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

int runDesktop(Host& host) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "kiraloom: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("Kiraloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "kiraloom: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdl = softwareAsked()
                            ? softwareRenderer(window)
                            : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = softwareRenderer(window);
    if (!sdl) {
        std::fprintf(stderr, "kiraloom: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // Letterboxed: the stage keeps its 16:9 shape at any window size.
    SDL_RenderSetLogicalSize(sdl, static_cast<int>(Stage::width), static_cast<int>(Stage::height));
    SDL_StartTextInput();

    Game& game = host.game();
    game.start(gameInstalls());
    int status = 0;
    {
        Window source(host, window, sdl);
        status = runFrontEnd(game, source);
    }

    SDL_StopTextInput();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace kl
