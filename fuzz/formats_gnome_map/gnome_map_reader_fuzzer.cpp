/*
 * Runs the gnomeMap reader on the fuzzer's bytes through fuzzReader, which aborts on a broken
 * promise.
 */
#include "../formats_support/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tilvard::fuzzing::fuzzReader(tilvard::formats::Format::gnomeMap, data, size);
}
