/*
 * Reduces a face to the lowest face of its group, so facesMatch just compares two numbers after a
 * range check.
 */
#include "gamepage/face_rules.h"

namespace tilvard::gamepage {

int matchGroup(int face) {
    if (face >= 39) {
        return 39;
    }
    if (face >= 35) {
        return 35;
    }
    return face;
}

bool facesMatch(int a, int b) {
    const bool valid = a >= kFirstFace && a <= kLastFace && b >= kFirstFace && b <= kLastFace;
    return valid && matchGroup(a) == matchGroup(b);
}

} // namespace tilvard::gamepage
