# The browser build's libraries: built by scripts/web_deps.sh into one prefix, under the same
# target names the desktop build finds, so the rest of the build does not tell them apart.
set(KL_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "Where web_deps.sh installed")
set(P ${KL_WEB_PREFIX})

function(kl_web_lib name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS ${P}/lib/lib${lib}.a)
      message(FATAL_ERROR "${P}/lib/lib${lib}.a is missing: run scripts/web_deps.sh")
    endif()
    target_link_libraries(${name} INTERFACE ${P}/lib/lib${lib}.a)
  endforeach()
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
  target_link_options(${name} INTERFACE ${ARG_LINK})
endfunction()

kl_web_lib(nlohmann_json::nlohmann_json INCLUDES ${P}/include)
kl_web_lib(fmt::fmt INCLUDES ${P}/include DEFINES FMT_HEADER_ONLY)
# No worker threads in the page: the engine's desktop workers have single-threaded fallbacks.
kl_web_lib(Threads::Threads)
kl_web_lib(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${P}/include/bullet)
set(BULLET_INCLUDE_DIRS ${P}/include/bullet)
set(RECAST_INCLUDE_DIR ${P}/include/recastnavigation)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  kl_web_lib(Recast::${lib} LIBS ${lib} INCLUDES ${RECAST_INCLUDE_DIR})
endforeach()
kl_web_lib(SDL2::SDL2 LIBS SDL2 INCLUDES ${P}/include/SDL2)
kl_web_lib(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES ${P}/include/SDL2)
kl_web_lib(Freetype::Freetype LIBS freetype INCLUDES ${P}/include/freetype2)
kl_web_lib(PkgConfig::STB LIBS stb INCLUDES ${P}/include/stb)
# WebGL2 comes with the toolchain; there is no loader and no ALSA.
kl_web_lib(PkgConfig::EPOXY LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
kl_web_lib(PkgConfig::ALSA)

# Its standard library keeps coroutines under experimental, which clang 14 warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page's program: WebGL2, memory that grows, the data folder on IndexedDB, the game data
# packed into kickline.data (but for the music), and the page's side of the engine's calls (kickline.pre.js).
# autoResumeAudioContext and dynCall are asked for by name (library_funcs.json, a file because
# their names start with '$') since SDL's audio reaches them only from its own JavaScript.
function(kl_web_program target)
  set(web ${PROJECT_SOURCE_DIR}/scripts/web)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','FS_createPath','FS_createDataFile','addRunDependency','removeRunDependency']"
    --pre-js ${web}/kickline.pre.js
    # The music loops are a package of their own (kickline-music.data, made by scripts/web.sh),
    # which the page fetches beside the game without holding up its start.
    --exclude-file "*/Sounds/Music*"
    --preload-file ${PROJECT_SOURCE_DIR}/resources@/resources)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/kickline.pre.js)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
