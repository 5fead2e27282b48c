# Compile options shared by every target of the project.
add_library(tilvard_options INTERFACE)
target_compile_options(tilvard_options INTERFACE -Wall -Wextra -Wpedantic)
# The program's own sources also keep every narrowing and sign change explicit.
add_library(tilvard_source_options INTERFACE)
target_compile_options(tilvard_source_options INTERFACE -Wconversion -Wsign-conversion)
# GCC 12 reports -Wrestrict inside libstdc++ for ordinary std::string concatenation at -O2 and
# above (GCC bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tilvard_options INTERFACE -Wno-restrict)
endif()
if(TILVARD_WERROR)
    target_compile_options(tilvard_options INTERFACE -Werror)
endif()
# A fuzz build instruments every library for coverage and memory checks, so the fuzzers are
# guided through the code they call, not only through their own entry points; the fuzzer
# executables add the libFuzzer runtime when they link.
if(TILVARD_FUZZ)
    target_compile_options(tilvard_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_link_options(tilvard_options INTERFACE -fsanitize=address,undefined)
endif()
if(TILVARD_SANITIZE)
    target_compile_options(tilvard_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(tilvard_options INTERFACE -fsanitize=address,undefined)
endif()

# tilvard_add_library(NAME SOURCES... [DEPS ...]) builds one src/ folder as a static library
# whose public include root is src/, so headers are included as "folder/header.h".
function(tilvard_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(tilvard_${name} STATIC ${ARG_SOURCES})
    # Position-independent, so the window module (src/app) can link the same libraries, and
    # hidden, so that module exports nothing but its entry.
    set_target_properties(tilvard_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(tilvard_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tilvard_${name} PUBLIC tilvard_options ${ARG_DEPS})
    target_link_libraries(tilvard_${name} PRIVATE tilvard_source_options)
endfunction()

# Compile options of the test programs' own code (tests/<area>, not the program's sources nor
# the helpers the benchmarks share). In the optimised trees the tests compile at -O1: the code
# under test keeps its tree's level (-O3 in the release tree) and every check, and a test file
# costs some 30 to 40 per cent less to compile than at -O3. A debug tree keeps -O0.
add_library(tilvard_test_options INTERFACE)
target_compile_options(tilvard_test_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
