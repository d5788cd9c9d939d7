/*
 * Starts the game and returns RunGame's result as the exit code.
 */
#include "app/window/game_app.h"

int main(int argc, char** argv) { return bastivor::app::RunGame(argc, argv); }
