# The vocabulary of the build. A folder's CMakeLists.txt is one line, so that there is no shared list to edit:
#     corvane_folder(engine LINK Box2D)
# The other functions are for the top CMakeLists.txt.

# corvane_folder(<target> [LINK <library>...])
# Adds this folder's sources to the target, then visits its subfolders. A main.cpp is left to its program.
function(corvane_folder target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" LINK)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "There is no target '${target}'. (A program exists once its main.cpp does.)")
    endif()
    file(GLOB sources *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    target_sources(${target} PRIVATE ${sources})
    _corvane_link(${target} ${arg_LINK})
    set_property(GLOBAL APPEND PROPERTY CORVANE_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
    _corvane_visit_subfolders(${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# corvane_library(<name> [PCH <header>] [LINK <library>...])
# An object library, so that the linker keeps code that only registers itself. Objects are not passed on from one
# library to the next: a program names every library that it is made of.
function(corvane_library name)
    add_library(${name} OBJECT)
    _corvane_set_up(${name} ${ARGN})
endfunction()

# corvane_program(<name> MAIN <file> [PCH <header>] [LINK <library>...])
# A program, if its main file exists.
function(corvane_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" MAIN "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/${arg_MAIN})
        add_executable(${name} ${arg_MAIN})
        _corvane_set_up(${name} ${arg_UNPARSED_ARGUMENTS})
    endif()
endfunction()

# corvane_tests(<area> [LONG <filter>] LINK <library>...)
# The program <area>_tests. CTest runs each of its tests in a process of its own, labelled with the area. The tests
# that the gtest filter LONG names may run for ten minutes, where the others have the preset's time, and start first.
function(corvane_tests area)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" LONG "")
    add_executable(${area}_tests)
    _corvane_set_up(${area}_tests PCH tests ${arg_UNPARSED_ARGUMENTS} test_main)
    if(arg_LONG)
        gtest_discover_tests(${area}_tests TEST_FILTER "-${arg_LONG}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${area})
        gtest_discover_tests(${area}_tests TEST_FILTER "${arg_LONG}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${area} TIMEOUT 600 COST 1000)
    else()
        gtest_discover_tests(${area}_tests
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${area})
    endif()
endfunction()

# corvane_fuzzers(<folder> LINK <library>...)
# One libFuzzer program, fuzz-<name>, for each source of the folder. Other presets only compile them, against rot.
function(corvane_fuzzers folder)
    add_custom_target(fuzzers)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(source IN LISTS sources)
        cmake_path(GET source STEM name)
        if(CMAKE_BUILD_TYPE STREQUAL "fuzz")
            add_executable(fuzz-${name} ${source})
            target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
        else()
            add_library(fuzz-${name} OBJECT ${source})
        endif()
        _corvane_set_up(fuzz-${name} ${ARGN})
        add_dependencies(fuzzers fuzz-${name})
    endforeach()
endfunction()

# corvane_add_folders(<root>...)
# Fills the targets from the folders at and under the roots. Comes last.
function(corvane_add_folders)
    foreach(root IN LISTS ARGN)
        if(EXISTS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
            add_subdirectory(${root})
        else()
            _corvane_visit_subfolders(${PROJECT_SOURCE_DIR}/${root})
        endif()
        _corvane_watch(${PROJECT_SOURCE_DIR}/${root})
    endforeach()

    get_property(targets GLOBAL PROPERTY CORVANE_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        get_target_property(pch ${target} CORVANE_PCH)
        if(sources)
            corvane_use_pch(${target} ${pch})
        else()
            target_sources(${target} PRIVATE ${CORVANE_EMPTY_SOURCE})
        endif()
    endforeach()
endfunction()

# CMake refuses a target with no sources.
set(CORVANE_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/generated/empty.cpp)
file(CONFIGURE OUTPUT ${CORVANE_EMPTY_SOURCE} CONTENT "")

function(_corvane_set_up target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" PCH LINK)
    if(NOT arg_PCH)
        set(arg_PCH common)
    endif()
    set_target_properties(${target} PROPERTIES CORVANE_PCH ${arg_PCH})
    set_property(GLOBAL APPEND PROPERTY CORVANE_TARGETS ${target})
    _corvane_link(${target} ${arg_LINK})
endfunction()

function(_corvane_link target)
    foreach(library IN LISTS ARGN)
        if(NOT TARGET ${library})
            message(FATAL_ERROR "There is no library '${library}'. The names are in cmake/libraries.cmake.")
        endif()
    endforeach()
    target_link_libraries(${target} PUBLIC ${ARGN})
endfunction()

function(_corvane_visit_subfolders folder)
    file(GLOB lists ${folder}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH subfolder)
        add_subdirectory(${subfolder})
    endforeach()
endfunction()

# Configures again when a file under the root comes or goes, and refuses a source that would silently not be built.
function(_corvane_watch root)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/*.cpp ${root}/CMakeLists.txt)
    list(FILTER files INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM files REPLACE "/[^/]*$" "" OUTPUT_VARIABLE strays)
    list(REMOVE_DUPLICATES strays)
    get_property(visited GLOBAL PROPERTY CORVANE_FOLDERS)
    list(REMOVE_ITEM strays ${visited})
    foreach(folder IN LISTS strays)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        message(SEND_ERROR "${folder}/ has sources that belong to no target. It needs a CMakeLists.txt, as does "
                           "each folder on the way to it, with one line: corvane_folder(<target>)")
    endforeach()
endfunction()
