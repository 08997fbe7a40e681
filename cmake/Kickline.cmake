# Shared compile settings for our own targets.
function(kl_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(KL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KL_SANITIZE OR KL_FUZZ)
  add_compile_definitions(KL_ASSERTS)
endif()

if(KL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A game library: sources of one folder of src/, compiled once as an object library. Types
# register themselves from static initialisers, so executables take every object file of every
# library (see kl_link_game) rather than what an archive search would pull in.
function(kl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${ARG_SYSTEM_DEPS})
  kl_target(${name})
endfunction()

set(KL_GAME_LIBS kl_platform kl_framework kl_flow kl_player kl_objects kl_enemies kl_map kl_ui kl_audio kl_publisher kl_bot
    kl_sandbox
    CACHE INTERNAL "Game libraries, lowest first")

function(kl_link_game target)
  target_link_libraries(${target} PRIVATE ${KL_GAME_LIBS})
endfunction()
