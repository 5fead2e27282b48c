#pragma once

#include <cstddef>
#include <cstdint>

// Every number of the solver that was chosen by measurement rather than by a rule: what it
// means, its unit, and the measurement or hunt that chose it. None of them changes an answer;
// each moves only the work a search takes (or, for the explanation, which reason it finds
// within its budget). Work is counted in visits of a position, about a quarter of a microsecond
// (see SearchStatistics::work).
namespace tilvard::solver::tuning {

// --- The cost model of the work count (SearchStatistics) ------------------------------------

// A derivation of the bounds costs kBoundsFixedWork visits, plus kBoundsClosureTwentieths / 20
// of a visit per closure it recomputes and kBoundsStepBoundTwentieths / 20 per step bound it
// computes: about 100 visits for a typical derivation on 72 tiles, up to ten times as much when
// new mates and probes make it start over. Fitted against timed searches of the layouts the
// hunts for slow layouts found.
inline constexpr std::uint64_t kBoundsFixedWork = 6;
inline constexpr std::uint64_t kBoundsClosureTwentieths = 5;
inline constexpr std::uint64_t kBoundsStepBoundTwentieths = 24;
// A node of the search over sides schedules every tile in play, at a cost of about the square
// of their count divided by this: some 10 visits for 40 tiles, 35 for 72, 140 for 144.
inline constexpr int kSideNodeWorkDivisor = 150;

// The stop token is read at every kStopPollInterval-th check (an atomic load each): a position
// costs at most a derivation of the bounds, tens of microseconds on the largest layouts, so a
// stop is seen within a few milliseconds.
inline constexpr std::uint64_t kStopPollInterval = 32;

// --- The first tries (planClearing) ---------------------------------------------------------

// Greedy plays ranked by the layout alone, then by the bounds. They are cheap and clear almost
// every layout that can be cleared at the first try; those by the layout answer a typical
// layout before any bounds are derived. How many of each was not recorded with a measurement.
inline constexpr int kPlaysByLayout = 2;
inline constexpr int kPlaysByBounds = 2;

// --- The portfolio of ExactSearch::run ------------------------------------------------------

// The budget of the first turn, in visits: the search from the start may spend this much before
// the search over sides and the sets built backwards first run.
inline constexpr std::uint64_t kFirstTryWork = 1024;
// The budget of a turn after a first try of none (a first try of 0 builds the sets at once).
inline constexpr std::uint64_t kLeastTurnWork = 1024;
// The work of the search over sides and of the sets built backwards in a turn, in units of the
// turn's budget. Measured on the pyramids that the hunts find slowest, these shares took a fifth
// less time than four times the budget for both, and no more on the traps and the hunts'
// layouts that cannot be cleared.
inline constexpr std::uint64_t kSideShare = 8;
inline constexpr std::uint64_t kEndShare = 1;
// The most clearable sets built backwards from the empty position, 32 bytes a set in a table at
// most half full: a million take up to 64 MB.
inline constexpr std::size_t kMaxEndSets = 1'000'000;
// Positions with fewer tiles than this that are not loose are searched on the failed-position
// memory alone: with few tiles in play, listing positions is cheaper than bounding them.
inline constexpr int kBoundedFrom = 24;

// --- The failed-position table (FailedPositions) --------------------------------------------

// Entries a bucket; a lookup reads one bucket.
inline constexpr std::size_t kFailedBucketSize = 16;
// The most failures remembered, 2^18 entries; past it, where a bucket is full, the failure that
// was cheapest to prove is forgotten, which costs time, never correctness.
inline constexpr std::size_t kMaxFailedPositions = std::size_t{1} << 18;

// --- The partner argument over chains (chain_partners) --------------------------------------

// Choices of partners tried per tile at most; past this the tile is left alone.
inline constexpr std::uint64_t kMaxPartnerChoices = 64;
// The most candidates a choice is drawn from (a bit mask per choice).
inline constexpr int kMaxPartnerCandidates = 24;

// --- The search over sides (SideChoiceSearch) -----------------------------------------------

// The nodes of the shortest run: at least kLeastRestartNodes, and a third of the tiles with
// neighbours on both sides. On the pyramids that take the most runs, half of the runs that find
// a clearing do so within 11 nodes, most of the rest are refuted in their early choices, and a
// longer unit spent more on the runs that were going nowhere: this one took a third fewer nodes
// than one node per such tile.
inline constexpr std::uint64_t kLeastRestartNodes = 8;
inline constexpr int kTwoSidedPerRestartNode = 3;
// The wronged tiles whose two sides a refuting node probes before branching. On the hunts'
// refutable layouts two tiles took a half to four fifths of the nodes that three, four, six or
// all of them took. Of equal refutation counts the first is the latest tile and the second the
// one whose nearer side is latest. Over 400 draws of each of the corpus's 49 layouts that cannot
// be cleared, this took the sum of the mean work from 61,725 units to 59,034 and the worst draw
// from 7,233 to 5,969 against two latest tiles ("hunt found #35", a 44-tile funnel: 2,132 on
// average and 5,538 at worst, now 1,974 and 4,998); no layout's mean rose by more than 0.5 %,
// and only the worst draws of "#25" and "#28" rose (4,153 and 4,098, now 5,000 and 4,758). The
// corpus's clearable layouts took the same work. The nearer side's lateness for both probes
// took "#21" from 1,577 to 2,339 on average; probing every wronged tile at a group's root once
// made a dozen finds a tenth slower on average.
inline constexpr std::size_t kProbedTiles = 2;
// The share of the work that the runs refuting by the groups of a partner split get, against one
// for the runs that find and one for those that refute over the tree whole. Measured over 40
// draws each (search_hunt --seeds-only --draws=40) of the corpus's hunt finds and hard finds,
// the five cases that stalled or slowed the search (the two funnels among them), the worst five
// of bench/hunt/worst-found.txt, and the twelve finds of a 30-minute hunt of the funnel family
// against a share of 3: the worst draw of the hunt's worst find fell from 25,472 units (share 3)
// to 15,127 (share 5), that of the 42-tile funnel from 10,544 to 9,015, and no layout took more
// at worst or on average; a share of 8 left both at some 17,000. A share of 3 had itself taken
// the funnel from 23,628 to 10,544 against equal shares, together with the refuting runs that
// complete their budget past the end of a turn.
inline constexpr std::uint64_t kPartnerRunShare = 5;
// The refuted choices the runs share, at most; the oldest is replaced past it.
inline constexpr std::size_t kMostRefutedChoices = 4096;
// A bound on the groups of a partner split, so that a split whose every group is as hard as the
// tree whole costs its runs at most so many trees. On the 1,228 layouts the hunts collected,
// bounds from 16 to 256 took the same nodes within a twentieth; 8 left the worst a tenth slower.
inline constexpr std::size_t kMostPartnerSets = 64;

// --- The explanation (explainFailure) -------------------------------------------------------

// Subsets of candidates the partner shortage tries when the greedy choice does not settle the
// count; past this the argument is given up rather than claimed.
inline constexpr std::uint64_t kShortageSubsetBudget = 20'000;
// The most positions the search for the furthest dead end enters when asked without a budget:
// some ten megabytes of memory and a fraction of a second.
inline constexpr std::uint64_t kDeadEndPositionBudget = 100'000;
// The explanation's budget for that search, so that it costs a small multiple of the proof: a
// position of it costs about ten units of the search's work (0.55 s for 100,000 positions
// against some 0.6 microseconds a unit on the 42-tile funnels), so one position per
// kProofWorkPerDeadEndPosition units keeps it near half the proof's time; and at least
// kLeastDeadEndPositions, with which every explanation of the 6,000 small random layouts of
// explain_failure_test still names the dead end that the search without a budget finds.
inline constexpr std::uint64_t kProofWorkPerDeadEndPosition = 20;
inline constexpr std::uint64_t kLeastDeadEndPositions = 64;

} // namespace tilvard::solver::tuning
