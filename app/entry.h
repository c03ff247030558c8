// SPDX-FileCopyrightText: 2026 The Stapelino developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class TForm1;

// Runs the game: the application, the one window Form1, the event loop.
// `onShown` runs once the window is on screen (the probes in tools/ and
// tests/ use it; the program passes nothing).
int runStapelino(int argc, char* argv[], const std::function<void(TForm1&)>& onShown = {});
