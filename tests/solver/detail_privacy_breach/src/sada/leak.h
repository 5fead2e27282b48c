#pragma once

// A planted breach for the test of the solver's privacy check: this folder stands for a tree in
// which the batch tool reaches into the solver's internals.
#include "solver/detail/tile_set.h"
