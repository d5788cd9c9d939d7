// The reference for the game's start-up time: an SDL program that does nothing but open a window of
// the game's size with SDL's software renderer, set up as the game sets it up (no OpenGL texture
// behind the window's surface), clear it, show one frame and say how long that took from the start
// of main, as the game's log does. Built with the benchmarks and run by scripts/first-frame-bench.sh;
// it links SDL alone.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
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
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
