# cmake --install BUILD [--prefix FOLDER] [--strip] lays the tool out as the game expects it:
# everything in one folder, which is the program directory of the tool (the settings file,
# the layouts and the catalogue folders lie beside it). The tool, its window program and
# module, the batch tool, and the example layouts. The default folder is /opt/tilvard.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX /opt/tilvard CACHE PATH "Folder the tool is installed into" FORCE)
endif()

install(TARGETS tilvard tilvard-sada RUNTIME DESTINATION . COMPONENT program)
if(TILVARD_GUI)
    install(TARGETS tilvard_window_program RUNTIME DESTINATION . COMPONENT program)
    install(TARGETS tilvard_window_module LIBRARY DESTINATION . COMPONENT program)
endif()

# The examples go beside the tool only where no layout of the same name lies there already:
# installing into a game's folder never replaces a layout someone has worked on.
foreach(example IN ITEMS pyramida.mjo ctverec.mjo schody.mjo)
    set(source "${PROJECT_SOURCE_DIR}/examples/${example}")
    install(CODE "
        set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${example}\")
        if(EXISTS \"\${target}\")
            message(STATUS \"Kept: \${target}\")
        else()
            file(INSTALL \"${source}\" DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        endif()"
        COMPONENT examples)
endforeach()
