# Settings every JUCE-based target of the project shares.

# Debian's JUCE ships no FLAC/Ogg sources; the web browser and curl are never used.
set(CORVALEN_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0)

# Debian's JUCE leaves zlib, libpng and libjpeg to the system; on Linux its
# pkg-config target brings them, on Windows static MinGW builds do
# (scripts/build-windows.sh).
if(WIN32)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    add_library(corvalen_image_libs INTERFACE)
    target_link_libraries(corvalen_image_libs INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
endif()

# A static library that compiles the given JUCE modules once and exposes their
# headers and definitions to whoever links it, so tools and tests that host the
# plug-in do not each rebuild the framework.
function(corvalen_add_juce_library target)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${target} STATIC)
    target_link_libraries(${target}
        PRIVATE ${ARG_MODULES}
        PUBLIC juce::juce_recommended_config_flags)
    if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        # Debian's JUCE decodes images with the system's libpng and libjpeg.
        target_link_libraries(${target} PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    elseif(TARGET corvalen_image_libs)
        target_link_libraries(${target} PUBLIC corvalen_image_libs)
    endif()
    target_compile_definitions(${target} PUBLIC ${CORVALEN_JUCE_DEFINITIONS} ${ARG_DEFINITIONS})
    target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_include_directories(${target} INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
endfunction()
