# Writes OUTPUT, a C++ file that holds the page's script (SCRIPT) and style (STYLE) as raw
# string literals. The delimiter must not occur in either text; the build stops if it does.
file(READ ${SCRIPT} script)
file(READ ${STYLE} style)
foreach(text IN ITEMS "${script}" "${style}")
    string(FIND "${text}" ")tvpage\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "The page's script or style holds the delimiter )tvpage\"")
    endif()
endforeach()
file(WRITE ${OUTPUT}.new
    "// Generated from page.js and page.css by embed_assets.cmake; do not edit.\n"
    "#include \"page_assets.h\"\n\n"
    "namespace tilvard::gamepage::detail {\n\n"
    "extern const char kPageScript[] = R\"tvpage(${script})tvpage\";\n"
    "extern const char kPageStyle[] = R\"tvpage(${style})tvpage\";\n\n"
    "} // namespace tilvard::gamepage::detail\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
