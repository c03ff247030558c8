// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/opening_book/result_files.h"

#include "cli/quoting.h"
#include "solver/value.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace stapelino::book {

namespace {

// Turns solved positions into checked text lines and back, gathers such lines from a folder of
// shard files, and replaces files whole. Writing goes through resultLine and reading through
// readResultLine; both rely on checkField, so the hash must cover the same bytes on both sides.
// ResultFiles::read puts each line through the parser, then isPossibleValue, then a map that finds
// contradicting keys. dropCutLine has to run before anything is appended to a shard's file, while
// replaceFile stands apart and works on raw bytes.
const char* nameOf(Detail detail) {
    return detail == Detail::Exact ? "exact" : "outcomes";
}

// FNV-1a, 32 bits: enough to tell a damaged line, cheap to write.
uint32_t lineHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, so a
        // line hashes alike on every platform. The product wraps modulo 2^32, as unsigned
        // arithmetic does.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

constexpr int CheckDigits = 8;

std::string checkField(std::string_view text) {
    char digits[CheckDigits + 1];
    // Padding with zeros keeps the field eight characters wide, so a hash of 0x1f is written as
    // "0000001f".
    std::snprintf(digits, sizeof digits, "%08x", lineHash(text));
    return digits;
}

std::string valueText(Detail detail, int value) {
    return detail == Detail::Exact ? std::to_string(value)
                                   : solver::outcomeField(static_cast<solver::Outcome>(value));
}

// Takes a number only when it fills the whole text: "12" is read, while "12x", " 12", "+12", an
// empty text or a number too large for the type gives nothing.
template <typename Number> std::optional<Number> wholeNumber(std::string_view text) {
    Number number{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> readValue(Detail detail, std::string_view text) {
    if (detail == Detail::Exact) {
        return wholeNumber<int>(text);
    }
    if (const std::optional<solver::Outcome> outcome = solver::outcomeOfField(text)) {
        return static_cast<int>(*outcome);
    }
    return std::nullopt;
}

} // namespace

std::string resultLine(Detail detail, solver::Key key, int value) {
    const std::string text = std::to_string(key) + ' ' + valueText(detail, value);
    return text + ' ' + checkField(text) + '\n';
}

std::optional<Result> readResultLine(Detail detail, std::string_view line) {
    // The check is what follows the last space, so the hash covers everything before it, including
    // the space between key and value.
    const size_t checkAt = line.rfind(' ');
    if (checkAt == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view text = line.substr(0, checkAt);
    // The fields are compared as text, so a check with capital hex digits or a missing leading
    // zero counts as damage too.
    if (line.substr(checkAt + 1) != checkField(text)) {
        return std::nullopt;
    }
    const size_t valueAt = text.find(' ');
    if (valueAt == std::string_view::npos) {
        return std::nullopt;
    }
    // A matching check is not enough: key and value must still parse in full. With exact scores,
    // "12 3 4" splits into key 12 and value "3 4", which is refused.
    const std::optional<solver::Key> key = wholeNumber<solver::Key>(text.substr(0, valueAt));
    const std::optional<int> value = readValue(detail, text.substr(valueAt + 1));
    if (!key || !value) {
        return std::nullopt;
    }
    return Result{*key, *value};
}

// For outcomes the piece count plays no part, and the range test relies on Loss and Win being the
// lowest and highest numbers of the enum.
bool isPossibleValue(Detail detail, int pieces, int value) {
    if (detail == Detail::Outcome) {
        return value >= static_cast<int>(solver::Outcome::Loss) &&
               value <= static_cast<int>(solver::Outcome::Win);
    }
    return solver::isPossibleScore(value, pieces);
}

std::filesystem::path ResultFiles::shardFile(const cli::Shard& shard) const {
    return folder / (std::string(nameOf(detail)) + "-" + std::to_string(pieces) + ".shard-" +
                     std::to_string(shard.number) + "-of-" + std::to_string(shard.count) + ".txt");
}

std::string ResultFiles::Read::where(Origin origin) const {
    return cli::quotePath(files[origin.file].string()) + ": line " + std::to_string(origin.line);
}

// When `error` is set, the values gathered so far are still in the result but incomplete, so
// callers must look at `error` first.
ResultFiles::Read ResultFiles::read() const {
    Read result;
    // The closing dot keeps piece counts apart: "exact-5." does not match
    // "exact-50.shard-1-of-2.txt".
    const std::string prefix = std::string(nameOf(detail)) + "-" + std::to_string(pieces) + ".";
    std::error_code error;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".txt")) {
            names.push_back(entry.path());
        }
    }
    // A folder that can't be opened gives an end iterator, so the loop above runs zero times and
    // the failure shows only here.
    if (error) {
        result.error = cli::quotePath(folder.string()) + ": " + error.message();
        return result;
    }
    std::sort(names.begin(), names.end()); // the same messages whatever the directory's order
    for (const std::filesystem::path& name : names) {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            result.error = cli::quotePath(name.string()) + ": cannot be read";
            return result;
        }
        // Added before its lines are read, because each origin below takes the last index of
        // `files`.
        result.files.push_back(name);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const Read::Origin origin{result.files.size() - 1, number};
            // getline sets eof only when it meets the end before a newline. After a final newline
            // the next call reads nothing and fails, which ends the loop without coming here.
            if (in.eof()) {
                break; // no newline: cut short, and solved again
            }
            const std::optional<Result> read = readResultLine(detail, line);
            if (!read) {
                result.damaged.push_back(origin);
                continue;
            }
            if (!isPossibleValue(detail, pieces, read->value)) {
                result.error = result.where(origin) + ": " + valueText(detail, read->value) +
                               " is no possible value of a position of " + std::to_string(pieces) +
                               " pieces";
                return result;
            }
            // emplace leaves an existing entry alone, so the first file in sorted order stays the
            // origin. The same key with the same value again, say from another sharding, is
            // harmless.
            const auto [it, added] =
                result.values.emplace(read->key, Read::Value{read->value, origin});
            if (!added && it->second.value != read->value) {
                result.error = result.where(origin) + ": another value for key " +
                               std::to_string(read->key) + " than " +
                               result.where(it->second.origin);
                return result;
            }
        }
        // getline fails alike at the end of the file and on a read error; only bad() tells a
        // half-read file from a finished one.
        if (in.bad()) {
            result.error = cli::quotePath(name.string()) + ": cannot be read";
            return result;
        }
    }
    return result;
}

std::string dropCutLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return {}; // not there yet: nothing to mend
    }
    const std::streamoff size = in.tellg();
    std::streamoff keep = size;
    // Back to just after the last newline.
    for (char c = 0; keep > 0; --keep) {
        // With "a\nbc" of size 4, `keep` goes from 4 to 3 to 2, where the byte before it is the
        // newline, and the file is cut to 2 bytes. Without any newline it reaches 0 and the file
        // is emptied.
        in.seekg(keep - 1);
        if (!in.get(c)) {
            return cli::quotePath(file.string()) + ": cannot be read";
        }
        if (c == '\n') {
            break;
        }
    }
    // The file is empty or already ends in a newline, so it is left untouched.
    if (keep == size) {
        return {};
    }
    std::error_code error;
    std::filesystem::resize_file(file, static_cast<uintmax_t>(keep), error);
    return error ? cli::quotePath(file.string()) + ": " + error.message() : "";
}

std::string replaceFile(const std::filesystem::path& path,
                        const std::vector<unsigned char>& bytes) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary file must lie in the target's own folder, since rename can't cross file
    // systems.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string temporary = (folder / hidden).string();
    // mkstemp writes the name it chose over the six X, so `temporary` holds the real path from
    // here on.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return cli::quotePath(path.string()) + ": cannot be written (" + std::strerror(errno) + ")";
    }
    int error = 0;
    // write may take only part of the bytes, so the loop goes on from `done`. An interrupted call
    // is tried again, and a write of zero bytes counts as a full disk, which keeps the loop from
    // running forever.
    for (size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            error = written == 0 ? ENOSPC : errno;
        }
    }
    // mkstemp creates the file readable by its owner alone, hence the new mode. The sync must come
    // before the rename, or a crash could leave the new name on a file whose data never reached
    // the disk.
    if (error == 0 && (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)) {
        error = errno;
    }
    // Closed even after a failure, but the first error is the one reported.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str()); // the old file stays as it was
        return cli::quotePath(path.string()) + ": cannot be written (" + std::strerror(error) + ")";
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace stapelino::book
