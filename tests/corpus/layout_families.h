#pragma once

#include "support/layout_fixture.h"

#include <vector>

// Builders of the corpus layouts. Every builder gives tile positions in an order in which the
// model accepts them; coordinates stay within 1..100.
namespace tilvard::bench {

using Places = std::vector<testing::Place>;

// A(h): a tile on a tile at (20, 20) in layers 1 and 2 under an inverted pyramid: layer l =
// 3..h holds (20 + dx, 20 + dy) for dx, dy in -k, -k + 2, ..., k with k = l - 2. The stack's
// top is free only when the pyramid is gone, and then alone.
Places familyA(int height);
// B(h): a small base of six tiles under a tile at (20, 20, 3) under an inverted pyramid from
// layer 4; the base's last tile is blocked on both sides, which only the side rule shows.
Places familyB(int height);
// C(h): two tiles at (10, 10, 4) and (12, 10, 4) under an inverted pyramid of widening
// rectangles, over a sparse base of six tiles in layers 1 to 3.
Places familyC(int height);

// Classic full-size layouts of 144 tiles.
Places turtleLike();
Places fortress();
Places flatBlock();
Places steppedPyramid();

// Families of this corpus.
// A pyramid whose apex is a column of `depth` tiles under the inverted pyramid: like A(h)
// with a deeper stack (depth 2 is A(h) itself).
Places deepStack(int height, int depth);
// Rows of `length` tiles side by side in layer 1, every row capped at both ends by a tile in
// layer 2: each row opens only from the ends once its caps are gone.
Places cappedRows(int rows, int length);
// A wall of layer-1 rows with a second layer on every other position, so every row must be
// opened from one end while its upper tiles come off in step.
Places brickWall(int rows, int length);

// Small layouts found by a search for layouts that are hard to decide: tiles float over
// gaps, so side and vertical blocking interlock. Numbers 1 and 2 have no clearing although
// the bounds of their start position allow one; number 3 can be cleared, but not greedily.
Places hardFound(int number);

// The worst layouts found by the hunts for slow inputs (bench/hunt). Numbers 1..5: tiles
// interlocked in a small area, where every order fails only in its last steps; none has a
// clearing, and the search from the start alone walks millions of positions on each (on
// number 5, 23 million before it says no). Numbers 6 to 9: a column under a wide inverted
// pyramid that can be cleared only if the right tiles of the pyramid are kept as partners
// for the column's last tiles: the search from the start needs tens of thousands of
// positions, and one run of the search over sides succeeds or wanders by its draws (on
// number 8 some 900 nodes when every run branches on the latest wronged tile). Numbers 10
// and 11: such pyramids where only three to five tiles lie outside the column's cone, found
// against the runs that branch on the schedule's wronged tiles (10) and on the first tile to
// hold up the play by labels (11), which needed some 700 and 280 nodes on them. Numbers 12
// and 13: 36 and 42 tiles without a clearing that the search over sides refutes only in a
// few hundred nodes (13: some 750 when its refuting runs branched on the latest wronged tile).
// Number 14: 46 tiles without a clearing that the bounds refute at once, and that the search
// over sides alone refutes in 11 nodes by the latest wronged tile but needs some 18,000 by
// the tile whose farther side is latest. Number 15: 40 tiles without a clearing, the slowest
// of a hunt, on which every part of the search works: some 2,500 positions, 50
// derivations of the bounds and 1,200 nodes over sides. Numbers 16 and 17: 42 tiles without
// a clearing, the worst that the hunts found against the two last versions of the search
// (some 2,300 and 4,000 nodes over sides with the hunt's draws). Numbers 18 and 19: 44 and
// 40 tiles without a clearing, the worst that the hunts found against the first version of
// the partner split (some 2,800 and 1,200 nodes over sides on average over draws), on which
// a column's top lies over a row of three. Number 20: a pyramid of 92 tiles, the worst that
// the hunts found against the search with five kinds of runs (9,897 units of work with the
// hunt's draws). Number 21: 46 tiles without a clearing that the fuzz target found against
// the split by chains, where a tile over a row of three lies under a column (some 12 ms on
// average over draws, 30 at worst). Number 22: 42 tiles without a clearing, the worst that
// the last hunt found against the search of today (some 2 ms on average over draws, 10 at
// worst). Numbers 23 and 24: unclearable funnels of 38 and 42 tiles that an outside hunt
// climbed from number 22; on the first the explanation's search for the furthest dead end spent
// its whole budget (0.6 s), on the second the search took 14 ms with the generator seeded 1.
// Numbers 25 and 26: 42-tile funnels that a 30-minute hunt of that family climbed to against the
// search whose runs by a partner split had three shares (25,472 and 24,499 units at worst over
// 40 draws); number 27: the one whose explanation took longest in the hunt by that fitness.
// Numbers 28 to 30: the worst of the next two 30-minute hunts, against five shares: a 42-tile
// funnel of 18,612 units at worst over 40 draws, and two of 46 tiles (24,177 and 20,835 at
// worst, some 6,200 on average), the slowest searches of the hunt by the explanation's time.
// Numbers 31 to 35: the finds of the next two 30-minute hunts, against the refuting runs that
// branch on the most often refuted tiles first: by the search's work, 46-tile funnels of 6,136
// and 6,407 units at worst over 40 draws and a 34-tile one of 6,130 (4,865 on average, the
// highest mean known); by the explanation's time, a 46-tile funnel and a 44-tile one whose
// explanation takes some three times its mean search, as the explanation's fixed draw is one of
// its slowest (2,132 units on average, 5,538 at worst over 400 draws).
Places huntFound(int number);

// The trap: a column of three tiles; on it, in layer 4, two corner tiles and a row E1 M1 M2 E2
// whose middle tiles also lie on the column; an inverted pyramid on them up to layer 6, the
// first `topTiles` (1..25) of a 5 x 5 square in layer 7, and a lone tile that touches nothing.
// The column's tiles come off one at a time and each needs a partner from outside what lies
// on it, but E1, E2 and the lone tile are the only candidates, and while E1 and E2 both stay
// M1 and M2 never come free: no clearing, which shows only in the last steps. trap(5) has 40
// tiles, trap(25) 60.
Places trap(int topTiles);

// Geometry helpers.
Places mirrored(const Places& places, int axisX);
Places shifted(const Places& places, int dx, int dy);
Places combined(std::initializer_list<Places> parts);
// Tiles at (x, y, 1) with nothing around them, placed on a row far from the rest.
Places singles(int count, int y);

// Random layouts of `target` tiles from the given seed, deterministic on every platform.
// A solvable one is built by adding pairs that are free when added, so the reverse adding
// order clears it; an unconstrained one stacks tiles at random and may have no clearing.
Places randomSolvable(int target, unsigned seed);
Places randomStacked(int target, unsigned seed);

} // namespace tilvard::bench
