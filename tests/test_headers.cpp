// The one source of the target that compiles the test programs' precompiled header
// (test_headers.h, see tests/CMakeLists.txt); it holds no code.
