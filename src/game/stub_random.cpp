// Stand-in until the generator is written.
#include "game/random.h"
int Random(int) { return 0; }
void Randomize() {}
void RandomSeed(uint32_t) {}
