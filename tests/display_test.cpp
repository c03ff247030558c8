// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed game as a desktop meets it: on a real X server (the test
// command runs this under xvfb-run) and where no display can be reached.
//
//   display_tests PROGRAM DESKTOP_ENTRY [gtest options]
//
// PROGRAM is the installed stapelino, DESKTOP_ENTRY its installed .desktop.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string programPath;
std::string desktopEntryPath;

using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::seconds(20);

// ---- The program as a child process, its standard error collected.

class Child {
  public:
    // `unset` names variables taken out of this process's environment.
    Child(const std::vector<std::string>& args, const std::vector<std::string>& unset = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            bool keep = true;
            for (const std::string& name : unset) {
                keep = keep && entry.rfind(name + "=", 0) != 0;
            }
            if (keep) {
                env.push_back(entry);
            }
        }
        std::vector<std::string> argv{programPath};
        argv.insert(argv.end(), args.begin(), args.end());

        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        errFd_ = pipeFds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const int failed = posix_spawn(&pid_, programPath.c_str(), &actions, nullptr,
                                       pointers(argv).data(), pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        EXPECT_EQ(failed, 0) << programPath << ": " << std::strerror(failed);
        if (failed != 0) {
            pid_ = 0;
        }
    }

    ~Child() {
        if (pid_ != 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(errFd_);
    }

    pid_t pid() const { return pid_; }

    // The wait status once the program has ended, or nothing after `patience`.
    std::optional<int> waitForExit(Clock::duration patience = Patience) {
        const auto deadline = Clock::now() + patience;
        while (!status_ && pid_ != 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                break;
            }
            if (Clock::now() > deadline) {
                break;
            }
            readErrors(10);
        }
        readErrors(0);
        return status_;
    }

    // Standard error so far.
    const std::string& errors() {
        readErrors(0);
        return errors_;
    }

  private:
    static std::vector<char*> pointers(std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings) {
            result.push_back(s.data());
        }
        result.push_back(nullptr);
        return result;
    }

    void readErrors(int timeoutMs) {
        pollfd fd{errFd_, POLLIN, 0};
        while (poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN) != 0) {
            char buffer[4096];
            const ssize_t n = read(errFd_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            errors_.append(buffer, size_t(n));
            timeoutMs = 0;
        }
    }

    pid_t pid_ = 0;
    int errFd_ = -1;
    std::optional<int> status_;
    std::string errors_;
};

std::string describe(const std::optional<int>& status) {
    if (!status) {
        return "still running";
    }
    if (WIFSIGNALED(*status)) {
        return "killed by signal " + std::to_string(WTERMSIG(*status)) +
               (WCOREDUMP(*status) ? " (core dumped)" : "");
    }
    return "exit status " + std::to_string(WEXITSTATUS(*status));
}

// ---- Without a display: one line on standard error, exit status 1.

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> unset;
};

const NoDisplayCase noDisplayCases[] = {
    {"NoDisplayVariable", {}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}},
    {"DisplayNotThere", {"-display", ":999"}, {"QT_QPA_PLATFORM"}},
    {"UnknownPlatform", {"-platform", "nonsense"}, {}},
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineAndEndsWithStatusOne) {
    Child child(GetParam().args, GetParam().unset);
    const std::optional<int> status = child.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string& errors = child.errors();
    EXPECT_EQ(errors.rfind("stapelino: ", 0), 0u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "not one line:\n" << errors;
}

INSTANTIATE_TEST_SUITE_P(Display, NoDisplayTest, ::testing::ValuesIn(noDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- On a real X server.

template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
    return {reply, &std::free};
}

class XDisplay {
  public:
    XDisplay() {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&it);
        }
        screen_ = it.data;
    }
    ~XDisplay() { xcb_disconnect(connection_); }

    bool connected() const { return screen_ != nullptr; }

    xcb_atom_t atom(const char* name) {
        auto reply = owned(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A property's raw bytes; empty if it is not set.
    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        auto reply = owned(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1 << 20),
            nullptr));
        if (!reply) {
            return {};
        }
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(data, size_t(xcb_get_property_value_length(reply.get())));
    }

    // The mapped top-level window of the process `pid` (Qt sets _NET_WM_PID),
    // once there is one.
    std::optional<xcb_window_t> waitForWindow(pid_t pid) {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        const auto deadline = Clock::now() + Patience;
        while (Clock::now() < deadline) {
            auto tree = owned(xcb_query_tree_reply(
                connection_, xcb_query_tree(connection_, screen_->root), nullptr));
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; tree && i < xcb_query_tree_children_length(tree.get()); ++i) {
                const std::string owner = property(children[i], pidAtom, XCB_ATOM_CARDINAL);
                uint32_t ownerPid = 0;
                if (owner.size() == 4) {
                    std::memcpy(&ownerPid, owner.data(), 4);
                }
                auto attributes = owned(xcb_get_window_attributes_reply(
                    connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
                if (ownerPid == uint32_t(pid) && attributes &&
                    attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
                    return children[i];
                }
            }
            usleep(20'000);
        }
        return std::nullopt;
    }

    std::pair<int, int> size(xcb_window_t window) {
        auto geometry = owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        return geometry ? std::pair{int(geometry->width), int(geometry->height)} : std::pair{0, 0};
    }

    // The colour at (x, y) of the window as 0xRRGGBB, for the usual 24- and
    // 32-bit visuals with their red, green and blue in the bytes of a word.
    uint32_t pixel(xcb_window_t window, int x, int y) {
        auto image =
            owned(xcb_get_image_reply(connection_,
                                      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                    int16_t(x), int16_t(y), 1, 1, ~0u),
                                      nullptr));
        if (!image || xcb_get_image_data_length(image.get()) < 4) {
            return 0xFFFFFFFF;
        }
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_image_data(image.get()), 4);
        return value & 0xFFFFFF;
    }

    // Asks the window to close, as a window manager's close button does.
    void requestClose(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
};

std::string startupWmClass() {
    std::ifstream entry(desktopEntryPath);
    std::string line;
    while (std::getline(entry, line)) {
        if (line.rfind("StartupWMClass=", 0) == 0) {
            return line.substr(std::strlen("StartupWMClass="));
        }
    }
    return {};
}

constexpr uint32_t LightGrey = 0xC0C0C0;
constexpr uint32_t DarkGrey = 0x808080;

struct Spot {
    int x, y;
    uint32_t colour;
};

// Cells are 32 pixels from the top left corner, empty before the first game:
// a light grey disc on dark grey. The turn picture at (16, 224) is neutral: a
// dark grey disc on light grey.
const Spot boardSpots[] = {
    {16, 16, LightGrey},
    {1, 1, DarkGrey},
    {6 * 32 + 16, 5 * 32 + 16, LightGrey},
    {16 + 16, 224 + 16, DarkGrey},
    {16 + 1, 224 + 1, LightGrey},
};

struct RealDisplayCase {
    const char* name;
    std::vector<std::string> args;
    int clientHeight;
};

// Without a window manager the X window is the client area alone: 449 wide,
// 274 high, or 414 with the diagnostic box an argument shows.
const RealDisplayCase realDisplayCases[] = {
    {"WithoutArgument", {}, 274},
    {"WithArgument", {"-v"}, 414},
};

void PrintTo(const RealDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class RealDisplayTest : public ::testing::TestWithParam<RealDisplayCase> {};

TEST_P(RealDisplayTest, ShowsTheBoardAndEndsWithStatusZeroWhenClosed) {
    XDisplay display;
    ASSERT_TRUE(display.connected()) << "no X server; run under xvfb-run";
    Child child(GetParam().args);
    const std::optional<xcb_window_t> window = display.waitForWindow(child.pid());
    ASSERT_TRUE(window) << "no window within " << Patience.count() << " s\n" << child.errors();

    EXPECT_EQ(display.size(*window), std::pair(449, GetParam().clientHeight));

    // WM_CLASS is the instance and the class, each ending in a zero byte.
    const std::string wmClass = display.property(*window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    const std::string className = wmClass.substr(wmClass.find('\0') + 1);
    EXPECT_EQ(className, startupWmClass() + '\0') << "the desktop entry's StartupWMClass";

    // The title bar's icon: width, height and ARGB words, 32 x 32 among them.
    const std::string icon =
        display.property(*window, display.atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL);
    bool icon32 = false;
    for (size_t at = 0; at + 8 <= icon.size();) {
        uint32_t size[2];
        std::memcpy(size, icon.data() + at, 8);
        uint32_t topLeft = 0;
        if (size[0] == 32 && size[1] == 32 && at + 12 <= icon.size()) {
            std::memcpy(&topLeft, icon.data() + at + 8, 4);
            icon32 = topLeft == (0xFF000000 | DarkGrey);
        }
        at += 8 + 4 * size_t(size[0]) * size[1];
    }
    EXPECT_TRUE(icon32) << "no 32 x 32 icon of the game on the window";

    // The window is painted some time after it is mapped.
    const auto deadline = Clock::now() + Patience;
    std::string wrong = "not looked at";
    while (!wrong.empty() && Clock::now() < deadline) {
        wrong.clear();
        for (const Spot& spot : boardSpots) {
            const uint32_t seen = display.pixel(*window, spot.x, spot.y);
            if (seen != spot.colour) {
                char text[80];
                std::snprintf(text, sizeof text, " (%d, %d) is %06X, not %06X;", spot.x, spot.y,
                              seen, spot.colour);
                wrong += text;
            }
        }
        if (!wrong.empty()) {
            usleep(20'000);
        }
    }
    EXPECT_EQ(wrong, "");

    display.requestClose(*window);
    const std::optional<int> status = child.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status)) << describe(status) << "\n" << child.errors();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << child.errors();
}

INSTANTIATE_TEST_SUITE_P(Display, RealDisplayTest, ::testing::ValuesIn(realDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM DESKTOP_ENTRY [gtest options]\n", argv[0]);
        return 2;
    }
    programPath = argv[1];
    desktopEntryPath = argv[2];
    return RUN_ALL_TESTS();
}
