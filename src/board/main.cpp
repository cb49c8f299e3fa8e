/*
 * Hands the command line to RunBoardProgram and exits with its result.
 */
#include "board/board_program.h"

int main(int argc, char** argv) { return board::RunBoardProgram(argc, argv); }
