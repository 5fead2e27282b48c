/*
 * Feeds short layout file texts to the reader of stored faces and checks three results together:
 * whether the file counts as generated, the faces, and the damage text. A manual layout or a text
 * that is no layout gives no faces and no damage, while a generated file with a missing or
 * malformed list is damaged.
 */
#include "gamepage/stored_deal.h"

#include <gtest/gtest.h>

namespace tilvard::gamepage {
namespace {

TEST(StoredFaces, ReadsTheFacesOfAGeneratedFileOnly) {
    struct Case {
        const char* what;
        std::string bytes;
        bool generated;
        std::vector<int> faces;
        bool damaged;
    };
    // Starts with an ampersand, so it can follow the face list or, where the list is left out, the
    // field before it.
    const std::string tail = "&i=1,2&p=1,1&x=1,3&y=1,1&l=1,2&e=1,1&k11=2,2&k12=0,1&ok=1&slozit=0";
    // A damaged file still counts as generated but yields no faces, not even the good ones before
    // the error. In the byte 26 case the list is 3,3 and the 5 after the end is ignored; the
    // literal is split there because 5 would otherwise join the hex escape.
    const std::vector<Case> cases{
        {"generated", "manual=0&v=2,0,0,0,0,0,0&o=7,7" + tail, true, {7, 7}, false},
        {"the highest faces", "manual=0&v=2,0,0,0,0,0,0&o=42,39" + tail, true, {42, 39}, false},
        {"manual", "manual=1&v=2,0,0,0,0,0,0" + tail, false, {}, false},
        {"no layout file", "tohle neni rozlozeni", false, {}, false},
        {"the text ends at byte 26",
         "manual=0&v=2&o=3,3\x1a"
         "5",
         true,
         {3, 3},
         false},
        {"no faces", "manual=0&v=2,0,0,0,0,0,0" + tail, true, {}, true},
        {"a face 0", "manual=0&v=2&o=0,7" + tail, true, {}, true},
        {"a face 43", "manual=0&v=2&o=43,7" + tail, true, {}, true},
        {"a leading zero", "manual=0&v=2&o=07,7" + tail, true, {}, true},
        {"an empty number", "manual=0&v=2&o=7,,7" + tail, true, {}, true},
        {"a comma at the end", "manual=0&v=2&o=7,7," + tail, true, {}, true},
        {"a letter", "manual=0&v=2&o=7,a" + tail, true, {}, true},
        {"a sign", "manual=0&v=2&o=-7,7" + tail, true, {}, true},
    };
    for (const Case& c : cases) {
        const StoredFaces stored = readStoredFaces(c.bytes);
        EXPECT_EQ(stored.generated, c.generated) << c.what;
        EXPECT_EQ(stored.faces, c.faces) << c.what;
        EXPECT_EQ(!stored.damage.empty(), c.damaged) << c.what << ": " << stored.damage;
    }
}

TEST(StoredFaces, RefusesMoreFacesThanALayoutHolds) {
    std::string list;
    for (int i = 0; i < 145; ++i) {
        // Every face is within 1 to 34, the last being 1 + 144 % 34 = 9, so only the count of 145
        // can be refused.
        list += (list.empty() ? "" : ",") + std::to_string(1 + i % 34);
    }
    const StoredFaces stored = readStoredFaces("manual=0&v=144&o=" + list + "&i=1");
    // An overlong list is dropped whole, not cut to its first 144 faces.
    EXPECT_TRUE(stored.faces.empty());
    EXPECT_EQ(stored.damage, "Poskozeny soubor: rozdani \"&o=\" ma vice nez 144 tvaru");
}

} // namespace
} // namespace tilvard::gamepage
