// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "solver/database_file.h"

#include "solver/database_format.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stapelino::solver {

namespace {

// Reads up to `size` bytes into `out` from `fd`, going on after short reads
// and interruptions; false with errno set when a read fails.
bool readUpTo(int fd, size_t size, std::vector<unsigned char>& out) {
    const size_t start = out.size();
    out.resize(start + size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out.data() + start + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    out.resize(start + got);
    return true;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

std::optional<DatabaseRefusal> readDatabaseFile(const std::string& path, OpeningDatabase& into) {
    into = OpeningDatabase();
    const auto refuse = [&](DatabaseFault fault, int systemError = 0) {
        DatabaseRefusal refusal;
        refusal.path = path;
        refusal.fault = fault;
        refusal.systemError = systemError;
        return std::optional<DatabaseRefusal>(std::move(refusal));
    };
    // Without blocking, so that a FIFO is refused below instead of waited on;
    // the descriptor is what gets checked, not the name, which may change.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        return refuse(DatabaseFault::CannotOpen, errno);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return refuse(DatabaseFault::CannotOpen, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return refuse(DatabaseFault::IsDirectory);
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(DatabaseFault::NotRegularFile);
    }
    if (info.st_size > static_cast<off_t>(MaxDatabaseFileBytes)) {
        return refuse(DatabaseFault::TooLarge);
    }
    const auto size = static_cast<size_t>(info.st_size);
    std::vector<unsigned char> bytes;
    if (!readUpTo(file.fd, std::min(size, DatabaseHeaderBytes), bytes)) {
        return refuse(DatabaseFault::Unreadable, errno);
    }
    if (size > DatabaseHeaderBytes) {
        if (std::optional<DatabaseRefusal> refused = checkDatabaseStart(bytes)) {
            refused->path = path;
            return refused;
        }
        // One byte past the size, to see a file that grew meanwhile.
        if (!readUpTo(file.fd, size - DatabaseHeaderBytes + 1, bytes)) {
            return refuse(DatabaseFault::Unreadable, errno);
        }
        if (bytes.size() > size) {
            return refuse(DatabaseFault::ChangedWhileRead);
        }
    }
    std::optional<DatabaseRefusal> refused = into.load(std::move(bytes));
    if (refused) {
        refused->path = path;
    }
    return refused;
}

} // namespace stapelino::solver
