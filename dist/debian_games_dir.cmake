# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack between the install into its staging folders (one per
# package) and the packing. Debian keeps the programs of a package in
# section games in /usr/games, which is on every user's PATH there, so the
# desktop entry still finds the game; a plain `cmake --install` keeps them
# in bin/ below its prefix. And there the library lies where the system
# looks, so no program keeps the path to it that a plain install needs.
set(games "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/game${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${games}/bin")
    message(FATAL_ERROR "no programs in ${games}/bin to move to ${games}/games")
endif()
file(RENAME "${games}/bin" "${games}/games")
file(GLOB_RECURSE files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS files)
    if(NOT IS_SYMLINK "${file}")
        file(READ "${file}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            file(RPATH_REMOVE FILE "${file}")
        endif()
    endif()
endforeach()
