/*
 * Checks how the command line picks a job, how it answers for arguments that are not there, and
 * the lower-casing of ASCII text. The tests call the functions directly and start no program.
 */
#include "app/job_selection.h"
#include "os/ascii.h"

#include <gtest/gtest.h>

namespace tilvard::app {
namespace {

TEST(SelectJob, TestsTheWordsInOrderAndExactlyButInfo) {
    struct Case {
        std::vector<std::string> words;
        Job expected;
    };
    // The first word is the program's name and the second decides. The near misses matter most: a
    // trailing space, a changed capital or a shortened code must all give None, while info alone
    // matches in any case.
    const Case cases[] = {
        {{"tilvard"}, Job::None},
        {{"tilvard", ""}, Job::None},
        {{"tilvard", "init"}, Job::RefreshCatalogue},
        {{"tilvard", "INIT"}, Job::None},
        {{"tilvard", "Init"}, Job::None},
        {{"tilvard", "zmena", "potisk"}, Job::ChangeSetting},
        {{"tilvard", "Zmena"}, Job::None},
        {{"tilvard", "generator", "a.mjo"}, Job::Generator},
        {{"tilvard", "generatoR"}, Job::None},
        {{"tilvard", "info"}, Job::Info},
        {{"tilvard", "INFO"}, Job::Info},
        {{"tilvard", "iNfO"}, Job::Info},
        {{"tilvard", "info "}, Job::None},
        {{"tilvard", "secret7"}, Job::Editor},
        {{"tilvard", "secret7", "lokal"}, Job::Editor},
        {{"tilvard", "Secret7"}, Job::None},
        {{"tilvard", "secret"}, Job::None},
        {{"tilvard", "anything"}, Job::None},
    };
    for (const Case& c : cases) {
        // The access code is passed in, so the table does not depend on the build's own.
        EXPECT_EQ(selectJob(os::CommandLine(c.words), "secret7"), c.expected)
            << (c.words.size() > 1 ? c.words[1] : "(no argument)");
    }
}

TEST(CommandLine, ReadsMissingArgumentsAsEmptyText) {
    const os::CommandLine line({"tilvard", "zmena"});
    EXPECT_EQ(line.argument(1), "zmena");
    EXPECT_EQ(line.argument(2), "");
    EXPECT_EQ(line.argument(3), "");
    EXPECT_FALSE(os::CommandLine({"tilvard"}).hasArguments());
}

TEST(AsciiLower, ChangesOnlyTheLettersAToZ) {
    EXPECT_EQ(os::asciiLower("LoKaL"), "lokal");
    // The characters @ [ ` { lie just outside the two letter ranges and catch a bound that is off
    // by one; the bytes above 0x7F must pass unchanged.
    EXPECT_EQ(os::asciiLower("A-Z\xC9\x80@[`{"), "a-z\xC9\x80@[`{");
}

} // namespace
} // namespace tilvard::app
