#include "app.h"

int main(int argc, char** argv) { return yx::qt::runStrip(argc, argv); }
