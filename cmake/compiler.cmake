# How a file is compiled: the flags of each preset, the compiler cache and the precompiled headers.
#
# Work trees share one cache, so the tree's path may reach the compiler only where ccache sees through it: in the
# names of sources and include folders, and in the prefix map.

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
set(flags_debug -O0)
set(flags_release -O2 -DNDEBUG)
set(flags_sanitize -O1 ${sanitizers})
set(flags_fuzz -O1 ${sanitizers} -fsanitize=fuzzer-no-link)
set(flags_tsan -O1 -fsanitize=thread -fno-omit-frame-pointer)
if(NOT DEFINED flags_${CMAKE_BUILD_TYPE})
    message(FATAL_ERROR "Configure with one of the presets, such as: cmake --preset debug")
endif()

set(CORVANE_DEBUG_INFO -gline-tables-only CACHE STRING "Enough for stack traces; -g lets a debugger show variables")

# A precompiled header must be built with the very flags of its users, so all are in this list and CMake adds none.
string(TOUPPER ${CMAKE_BUILD_TYPE} build_type)
set(CMAKE_CXX_FLAGS_${build_type} "")
set(CORVANE_FLAGS
    -std=c++20 -pthread -fPIE ${flags_${CMAKE_BUILD_TYPE}} ${CORVANE_DEBUG_INFO}
    -ffp-contract=off # Fused multiply-adds would make results differ between builds.
    -fdebug-compilation-dir=.
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-deprecated-declarations) # libstdc++ 12 trips over its own std::stable_sort.
add_compile_options(${CORVANE_FLAGS})
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=) # File names read from the source root.
add_link_options(-pthread -fuse-ld=mold LINKER:--as-needed ${flags_${CMAKE_BUILD_TYPE}})

if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache_home $ENV{XDG_CACHE_HOME})
else()
    set(cache_home $ENV{HOME}/.cache)
endif()
set(CORVANE_CACHE ${cache_home}/corvane CACHE PATH "Compiled objects and precompiled headers, shared by all work trees")

find_program(CCACHE ccache REQUIRED)
set(CMAKE_CXX_COMPILER_LAUNCHER env
    CCACHE_DIR=${CORVANE_CACHE}/ccache
    CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1 # A miss then costs no extra run of the preprocessor.
    # Not include_file_mtime or include_file_ctime: a header changed while a file that reads it compiles (a merge
    # during a build) would then store the object of the old header under the new one's name, for every tree.
    CCACHE_SLOPPINESS=pch_defines,time_macros
    ${CCACHE})

# CMake's own precompiled headers hold the path of the build folder, and so never hit the cache from a second tree.
foreach(name common tests)
    add_custom_command(OUTPUT pch/${name}.pch
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/precompile-header ${PROJECT_SOURCE_DIR}/cmake/pch/${name}.h
                pch/${name}.pch ${CORVANE_CACHE}/pch ${CMAKE_CXX_COMPILER} ${CORVANE_FLAGS}
        DEPENDS scripts/precompile-header cmake/pch/common.h cmake/pch/${name}.h
        DEPFILE pch/${name}.pch.d
        COMMENT "Precompiling ${name}.h"
        VERBATIM)
    add_custom_target(pch_${name} DEPENDS pch/${name}.pch)
endforeach()

# Compiles the sources that the target has by now with cmake/pch/<name>.h.
function(corvane_use_pch target name)
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang pch/${name}.pch")
    add_dependencies(${target} pch_${name})
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/pch/${name}.pch)
endfunction()
