/*
 * Passes the command line to RunProgram, whose result becomes the exit status.
 */
#include "app/Program.h"

int main(int argc, char* argv[]) {
    return quendral::RunProgram(argc, argv);
}
