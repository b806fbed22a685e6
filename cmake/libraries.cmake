# One imported target for each third-party library. A folder asks for them by these names:
#     corvane_folder(engine LINK Box2D)
# The Debian packages that hold them are in packages.txt.

find_package(PkgConfig REQUIRED)

# corvane_import(<name> [<pkg-config module>...] [LIBRARIES <library that has no module>...])
# Takes include folders and libraries only: other flags would not match those of the precompiled headers.
function(corvane_import name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" LIBRARIES)
    if(arg_UNPARSED_ARGUMENTS)
        pkg_check_modules(${name} REQUIRED QUIET ${arg_UNPARSED_ARGUMENTS})
    endif()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} INTERFACE ${${name}_INCLUDE_DIRS})
    # As flags, since a bare name that is also a target's, such as SDL2, would be taken for that target.
    list(TRANSFORM ${name}_LIBRARIES PREPEND -l OUTPUT_VARIABLE flags)
    target_link_libraries(${name} INTERFACE ${flags} ${arg_LIBRARIES})
endfunction()

# Window, input, drawing
corvane_import(SDL2 sdl2)
corvane_import(Epoxy epoxy)
corvane_import(Glm glm)
corvane_import(Png libpng)

# Text
corvane_import(FreeType freetype2)
corvane_import(HarfBuzz harfbuzz)
corvane_import(Icu icu-uc icu-i18n)
corvane_import(Fmt fmt)

# Collision
corvane_import(Box2D box2d)

# Sound, video
corvane_import(OpenAL openal)
corvane_import(SndFile sndfile)
corvane_import(X11 x11)
corvane_import(FFmpeg libavcodec libavformat libavutil libswscale libswresample)
# The programs load the decoder's and the film writer's libraries only as they play or write a video (with their
# dependencies some 27 MB resident, mapped by a process that plays none), so they take only the headers.
add_library(FFmpegHeaders INTERFACE IMPORTED GLOBAL)
target_include_directories(FFmpegHeaders INTERFACE ${FFmpeg_INCLUDE_DIRS})

# Network
corvane_import(Asio) # With Beast; both are headers only.
corvane_import(OpenSSL openssl)
corvane_import(Curl libcurl)
corvane_import(ENet libenet)

# Data
corvane_import(Json LIBRARIES boost_json)
corvane_import(Zlib zlib)
corvane_import(Deflate libdeflate)
corvane_import(Lzma liblzma)
corvane_import(XxHash libxxhash)
corvane_import(PugiXml pugixml)

# Tools
corvane_import(CLI11 CLI11)
corvane_import(Yaml yaml-cpp)
corvane_import(Rsvg librsvg-2.0)
corvane_import(SQLite sqlite3)

# Tests
corvane_import(GTest gmock gtest)
corvane_import(Benchmark benchmark)
