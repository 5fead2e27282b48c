# Compile options shared by every target of the project.
add_library(tilvard_options INTERFACE)
target_compile_options(tilvard_options INTERFACE -Wall -Wextra -Wpedantic)
if(TILVARD_WERROR)
    target_compile_options(tilvard_options INTERFACE -Werror)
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
    target_include_directories(tilvard_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tilvard_${name} PUBLIC tilvard_options ${ARG_DEPS})
endfunction()
