// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/checked_output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace stapelino::cli {

int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::string writeFailure(int error) {
    return std::string("cannot write standard output: ") + std::strerror(error);
}

} // namespace stapelino::cli
