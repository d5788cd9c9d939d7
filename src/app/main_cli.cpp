/*
 * Starts the command-line program and returns RunCli's result as the exit code.
 */
#include "app/cli/cli_main.h"

int main(int argc, char** argv) { return bastivor::app::RunCli(argc, argv); }
