# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack between the install into its staging folder and the packing.
# Debian keeps the programs of a package in section games in /usr/games,
# which is on every user's PATH there, so the desktop entry still finds the
# game; a plain `cmake --install` keeps them in bin/ below its prefix.
set(prefix "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${prefix}/bin")
    message(FATAL_ERROR "no programs in ${prefix}/bin to move to ${prefix}/games")
endif()
file(RENAME "${prefix}/bin" "${prefix}/games")
