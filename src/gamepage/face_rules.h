#pragma once

// The faces a dealt tile shows and which two of them may be taken off together.
namespace tilvard::gamepage {

inline constexpr int kFirstFace = 1;
inline constexpr int kLastFace = 42;

// Faces 1..34 match only themselves; any two of 35..38 match; any two of 39..42 match.
bool facesMatch(int a, int b);

// The group a face matches within: the face itself for 1..34, 35 for 35..38, 39 for 39..42.
// Precondition: the face is 1..42.
int matchGroup(int face);

} // namespace tilvard::gamepage
