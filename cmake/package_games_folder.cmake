# Run by CPack on its staging tree before the Debian package is made: Debian keeps the
# programs of games in /usr/games, so the program moves there from /usr/bin. From
# /usr/games it still finds its assets at ../share/quarterturn/.
file(GLOB_RECURSE staged_programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_DIRECTORY}/*/bin/quarterturn" "${CPACK_TEMPORARY_DIRECTORY}/bin/quarterturn")
foreach(program IN LISTS staged_programs)
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(prefix "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${prefix}/games")
  file(RENAME "${program}" "${prefix}/games/quarterturn")
  file(GLOB left_in_bin "${bin}/*")
  if(NOT left_in_bin)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
