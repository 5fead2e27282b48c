/*
 * Tests that a shared object can be loaded from bytes in memory and its functions found by name.
 * loadEmbeddedModule reports a failure through a null handle and a text, and moduleSymbol gives
 * null both for an unknown name and for a module that failed to load.
 */
#include "os/embedded_module.h"
#include "support/temp_dir.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace tilvard::os {
namespace {

std::vector<std::byte> bytesOf(const std::string& text) {
    std::vector<std::byte> bytes;
    for (const char c : text) {
        bytes.push_back(static_cast<std::byte>(c));
    }
    return bytes;
}

// Any shared library serves as an image: the math library this test is linked with, loaded a
// second time from memory, gives a working function.
TEST(EmbeddedModule, LoadsASharedObjectFromItsBytes) {
    using Cosine = double (*)(double);
    // The typed pointer picks the double version among the overloads of cos.
    const Cosine linked = &::cos;
    Dl_info info{};
    // dladdr returns 0 on failure; on success dli_fname is the path of the library that holds the
    // function.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(linked), &info), 0);
    const std::vector<std::byte> image = bytesOf(testing::readBytes(info.dli_fname));

    const LoadedModule module = loadEmbeddedModule(image, "test-module");
    ASSERT_NE(module.handle, nullptr) << module.failure;
    EXPECT_EQ(module.failure, "");
    const auto cosine = reinterpret_cast<Cosine>(moduleSymbol(module, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(moduleSymbol(module, "no_such_symbol_here"), nullptr);
}

TEST(EmbeddedModule, ReportsBytesThatAreNoSharedObject) {
    // The escape \x7f stands apart from "ELF" because E is a hex digit and would be read as part
    // of it.
    for (const std::string& bytes : {std::string(),
                                     std::string("\x7f"
                                                 "ELF but no more"),
                                     std::string(4096, 'x')}) {
        const LoadedModule module = loadEmbeddedModule(bytesOf(bytes), "test-module");
        EXPECT_EQ(module.handle, nullptr);
        // rfind with position 0 tests for a prefix, which leaves the reason after the bracket
        // open.
        EXPECT_EQ(module.failure.rfind("modul nelze nacist (", 0), 0u) << module.failure;
        EXPECT_EQ(moduleSymbol(module, "cos"), nullptr);
    }
}

} // namespace
} // namespace tilvard::os
