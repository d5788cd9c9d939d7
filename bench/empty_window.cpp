// The reference for the game's start-up time: an SDL program that does nothing but open a window of
// the game's size with SDL's software renderer, set up as the game sets it up (no OpenGL texture
// behind the window's surface), clear it, show one frame and say how long that took from the start
// of main, as the game's log does. Built with the benchmarks and run by scripts/first-frame-bench.sh;
// it links SDL alone. With `--seconds N` it then stays open N seconds, waiting on its events and
// showing the frame again only when the window asks for it: the CPU floor of an idle window, which
// scripts/cpu-bench.sh measures beside the game.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "empty_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 20, 28, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
  std::printf("First frame shown %.1f ms after launch\n", ms);
  std::fflush(stdout);
  double seconds = 0.0;
  if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::atof(argv[2]);
  const auto until = launched + std::chrono::duration<double>(seconds);
  bool quit = false;
  while (!quit && std::chrono::steady_clock::now() < until) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 100)) continue;
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
