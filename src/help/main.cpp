// The help viewer program.
#include "help/help_viewer.h"

int main(int argc, char** argv) { return help::HelpMain(argc, argv); }
