# All of the system's own code, engine and editor, in one static library that
# the plug-in, the tests and the benchmarks link. The JUCE modules are compiled
# into it privately; their include paths and settings are passed on so that
# every consumer sees the same configuration without compiling JUCE again.
add_library(caldrim_core STATIC)

target_include_directories(caldrim_core PUBLIC ${PROJECT_SOURCE_DIR})

target_compile_definitions(caldrim_core
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0)

target_link_libraries(caldrim_core
    PRIVATE
        juce::juce_audio_processors
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_include_directories(caldrim_core INTERFACE
    $<TARGET_PROPERTY:caldrim_core,INCLUDE_DIRECTORIES>)
target_compile_definitions(caldrim_core INTERFACE
    $<TARGET_PROPERTY:caldrim_core,COMPILE_DEFINITIONS>)

set_target_properties(caldrim_core PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# Everything the program reads as XML from outside goes through expat; the
# Windows build links the static library that scripts/windows-deps.sh makes.
find_package(expat CONFIG REQUIRED)
target_link_libraries(caldrim_core PRIVATE expat::expat)
if(WIN32)
    target_compile_definitions(caldrim_core PRIVATE XML_STATIC)
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/engine)
add_subdirectory(${PROJECT_SOURCE_DIR}/editor)

# Debian's JUCE decodes images with the system's libpng and libjpeg; it links
# them only into targets made by its own juce_add_* functions.
if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(caldrim_core PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# Windows has no system image libraries: JUCE's image loaders use the static
# libpng and libjpeg that scripts/windows-deps.sh builds, and MinGW's zlib.
# They are attached to JUCE's juce_graphics module, so that every JUCE build
# in the project (the core's and the headless host's) compiles and links them.
if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_include_directories(juce_graphics INTERFACE ${PROJECT_SOURCE_DIR}/resources/windows/jpeg-shim)
    target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG)
endif()
