#include "app/desktop.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/host.h"
#include "app/renderer.h"
#include "composition/game_installs.h"
#include "platform/runtime/fakes.h"

namespace kl {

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
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Letterboxed: the stage keeps its 16:9 shape at any window size.
    SDL_RenderSetLogicalSize(sdl, static_cast<int>(Stage::width), static_cast<int>(Stage::height));
    SDL_StartTextInput();

    Game& game = host.game();
    game.start(kl::gameInstalls());
    Renderer renderer(sdl);
    bool fullScreen = false;
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());

    while (!game.stage().requests.exit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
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
                case SDL_KEYUP: {
                    const bool down = e.type == SDL_KEYDOWN;
                    if (e.key.keysym.sym == SDLK_F11 && down && !e.key.repeat) {
                        game.stage().requests.fullScreen = !fullScreen;
                    } else if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
                        down ? game.keyDown(DeviceKey::Back) : game.keyUp(DeviceKey::Back);
                    } else if (e.key.keysym.sym == SDLK_BACKSPACE && down) {
                        host.textInput().type("\b");
                    } else if (e.key.keysym.sym == SDLK_MENU && !e.key.repeat) {
                        down ? game.keyDown(DeviceKey::Menu) : game.keyUp(DeviceKey::Menu);
                    } else if (e.key.keysym.sym == SDLK_BACKSPACE && down) {
                        // Text events carry no deletion; the field takes it as U+0008.
                        host.textInput().type("\b");
                    }
                    break;
                }
                case SDL_TEXTINPUT:
                    host.textInput().type(e.text.text);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game.deactivate();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game.activate();
                    break;
                default:
                    break;
            }
        }
        if (game.stage().requests.fullScreen != fullScreen) {
            fullScreen = game.stage().requests.fullScreen;
            SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const int rate = game.stage().requests.frameRate;
        if (rate > 0) {
            owed += static_cast<double>(now - last) / frequency * rate;
            if (owed > 5) owed = 5;  // after a stall, catch up a little, not a lot
            while (owed >= 1 && !game.stage().requests.exit) {
                game.tick();
                owed -= 1;
            }
        } else {
            owed = 0;
        }
        last = now;

        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        renderer.draw(game.stage());
        SDL_RenderPresent(sdl);
        SDL_Delay(4);
    }

    SDL_StopTextInput();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace kl
