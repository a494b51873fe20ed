// The game program: one caller's session on one node, started by the board.
#include "vrak/vrak.h"

int main(int argc, char **argv) { return HolmarVrak26(argc, argv); }
