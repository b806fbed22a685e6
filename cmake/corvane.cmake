# The vocabulary of the build. A folder's CMakeLists.txt is one line, so that there is no shared list to edit:
#     corvane_folder(engine LINK Box2D)
# The other functions are for the top CMakeLists.txt.

# corvane_folder(<target> [LINK <library>...] [ALONE <source>...] [APART <library> <source>...])
# Adds this folder's sources to the target, then visits its subfolders. A main.cpp is left to its program. A target
# that is compiled in batches compiles the ALONE sources by themselves: those whose names would clash with another's.
# The APART sources go to the library named first instead, which takes none of the LINK libraries: the part of a folder
# that a smaller program is made of, whose own libraries the top CMakeLists.txt names.
function(corvane_folder target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;ALONE;APART")
    if(NOT TARGET ${target})
        message(FATAL_ERROR "There is no target '${target}'. (A program exists once its main.cpp does.)")
    endif()
    file(GLOB sources *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(arg_APART)
        list(POP_FRONT arg_APART apart)
        if(NOT TARGET ${apart})
            message(FATAL_ERROR "There is no target '${apart}' for the sources apart.")
        endif()
        list(TRANSFORM arg_APART PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        foreach(source IN LISTS arg_APART)
            if(NOT source IN_LIST sources)
                message(FATAL_ERROR "${source} is not a source of this folder.")
            endif()
        endforeach()
        list(REMOVE_ITEM sources ${arg_APART})
        target_sources(${apart} PRIVATE ${arg_APART})
    endif()
    target_sources(${target} PRIVATE ${sources})
    list(TRANSFORM arg_ALONE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_property(GLOBAL APPEND PROPERTY CORVANE_ALONE ${arg_ALONE})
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

# corvane_program(<name> MAIN <file> [UNITY] [PCH <header>] [LINK <library>...])
# A program, if its main file exists. UNITY compiles its sources in batches, as the test programs are (see below).
function(corvane_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg UNITY MAIN "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/${arg_MAIN})
        add_executable(${name} ${arg_MAIN})
        _corvane_set_up(${name} ${arg_UNPARSED_ARGUMENTS})
        set_target_properties(${name} PROPERTIES CORVANE_UNITY ${arg_UNITY})
    endif()
endfunction()

# corvane_tests(<area> [LONG <filter>] [SAVES <filter>] [RESUMES <filter>] [THEN <filter>] LINK <library>...)
# The program <area>_tests, compiled in batches: most of a test file's time goes to the headers that all files of its
# folder share. CTest runs each of its tests in a process of its own, labelled with the area. The tests that the gtest
# filter LONG names may run for ten minutes, where the others have the preset's time, and start first. So may those of
# SAVES, RESUMES and THEN: the first leave what they played in the build folder, and CTest runs them before the second,
# which go on from it and leave what they played in turn for the third.
function(corvane_tests area)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LONG;SAVES;RESUMES;THEN" "")
    add_executable(${area}_tests)
    _corvane_set_up(${area}_tests PCH tests ${arg_UNPARSED_ARGUMENTS} test_main)
    set_target_properties(${area}_tests PROPERTIES CORVANE_UNITY ON)
    set(long_properties LABELS ${area} TIMEOUT 600 COST 1000)
    set(apart ${arg_LONG})
    foreach(chained IN ITEMS ${arg_SAVES} ${arg_RESUMES} ${arg_THEN})
        set(apart "${apart}:${chained}")
    endforeach()
    string(REGEX REPLACE "^:" "" apart "${apart}")
    if(apart)
        gtest_discover_tests(${area}_tests TEST_FILTER "-${apart}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${area})
    else()
        gtest_discover_tests(${area}_tests
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS ${area})
    endif()
    if(arg_LONG)
        gtest_discover_tests(${area}_tests TEST_FILTER "${arg_LONG}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${long_properties})
    endif()
    if(arg_SAVES)
        gtest_discover_tests(${area}_tests TEST_FILTER "${arg_SAVES}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES ${long_properties} FIXTURES_SETUP ${area}_saved)
    endif()
    if(arg_RESUMES)
        gtest_discover_tests(${area}_tests TEST_FILTER "${arg_RESUMES}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES ${long_properties} FIXTURES_REQUIRED ${area}_saved FIXTURES_SETUP ${area}_resumed)
    endif()
    if(arg_THEN)
        gtest_discover_tests(${area}_tests TEST_FILTER "${arg_THEN}"
            DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES ${long_properties} FIXTURES_REQUIRED ${area}_resumed)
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
            get_target_property(unity ${target} CORVANE_UNITY)
            if(unity AND CORVANE_UNITY_BATCH GREATER 1)
                _corvane_unity(${target})
            endif()
            corvane_use_pch(${target} ${pch})
        else()
            target_sources(${target} PRIVATE ${CORVANE_EMPTY_SOURCE})
        endif()
    endforeach()
endfunction()

# CMake refuses a target with no sources.
set(CORVANE_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/generated/empty.cpp)
file(CONFIGURE OUTPUT ${CORVANE_EMPTY_SOURCE} CONTENT "")

# How many sources of one folder a unity batch holds at most. 1 compiles each by itself, as clang-tidy and clangd like.
set(CORVANE_UNITY_BATCH 8 CACHE STRING "Sources of one folder that the test programs compile as one")

# Replaces the target's sources by batches of them, each a generated file that includes a few sources of one folder.
# The batches are written from the source root, so the same batch hits the cache from another tree, and a new file
# changes only the batches of its folder. Generated files, the ALONE sources and a folder's only source stay as they
# are. In a batch, the files share one unnamed namespace: two helpers of one name in one folder do not compile.
function(_corvane_unity target)
    get_target_property(sources ${target} SOURCES)
    get_property(alone GLOBAL PROPERTY CORVANE_ALONE)
    set(kept)
    set(folders)
    foreach(source IN LISTS sources)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE inside)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${source} NORMALIZE generated)
        if(NOT inside OR generated OR NOT source MATCHES "\\.cpp$" OR source IN_LIST alone)
            list(APPEND kept ${source})
            continue()
        endif()
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        cmake_path(GET relative PARENT_PATH folder)
        string(MAKE_C_IDENTIFIER "${folder}" key)
        list(APPEND folders ${key})
        list(APPEND files_${key} ${relative})
        set(folder_${key} ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(key IN LISTS folders)
        list(SORT files_${key})
        list(LENGTH files_${key} count)
        if(count EQUAL 1)
            list(APPEND kept ${PROJECT_SOURCE_DIR}/${files_${key}})
            continue()
        endif()
        # Batches of even size: nine files make five and four, not eight and one.
        math(EXPR batches "(${count} + ${CORVANE_UNITY_BATCH} - 1) / ${CORVANE_UNITY_BATCH}")
        math(EXPR last "${batches} - 1")
        foreach(batch RANGE ${last})
            math(EXPR first "${batch} * ${count} / ${batches}")
            math(EXPR length "(${batch} + 1) * ${count} / ${batches} - ${first}")
            list(SUBLIST files_${key} ${first} ${length} members)
            set(content "// The sources of ${folder_${key}}/ that are compiled as one. Generated by the build.\n")
            foreach(member IN LISTS members)
                string(APPEND content "#include \"${member}\"\n")
            endforeach()
            set(unity ${PROJECT_BINARY_DIR}/unity/${target}/${key}_${batch}.cpp)
            file(CONFIGURE OUTPUT ${unity} CONTENT "${content}")
            list(APPEND kept ${unity})
        endforeach()
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    # A batch that a folder no longer has would only mislead a reader of the folder.
    file(GLOB written ${PROJECT_BINARY_DIR}/unity/${target}/*.cpp)
    list(REMOVE_ITEM written ${kept})
    if(written)
        file(REMOVE ${written})
    endif()
    # The batches name their sources from the root, so that file names in messages stay as they were.
    target_compile_options(${target} PRIVATE "SHELL:-iquote ${PROJECT_SOURCE_DIR}")
endfunction()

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
