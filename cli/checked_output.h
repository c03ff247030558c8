// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace stapelino::cli {

// Writes all of `text` to the file descriptor, going on after a partial
// write or an interruption. Returns 0, or the errno of the write that failed
// (ENOSPC on /dev/full, EBADF when the descriptor is closed).
[[nodiscard]] int writeAll(int fd, std::string_view text);

// "cannot write standard output: No space left on device"
std::string writeFailure(int error);

} // namespace stapelino::cli
