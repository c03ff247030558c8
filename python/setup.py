# SPDX-FileCopyrightText: 2026 The Stapelino developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The module stapelino for pip, built from the source tree around this folder:
perfect play and the public header compiled into the extension itself, so that
it needs no installed libstapelino-solver."""

import glob
import os
import shutil

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)


def relative(*parts):
    return os.path.relpath(os.path.join(root, *parts), here)


try:  # pybind11 from PyPI in an isolated build; Debian's pybind11-dev lies in /usr/include
    import pybind11

    pybind11_include = [pybind11.get_include()]
except ImportError:
    pybind11_include = []


class BuildWithStubs(build_ext):
    """Puts the type hints beside the built module."""

    def run(self):
        super().run()
        shutil.copy(os.path.join(here, "stapelino.pyi"), self.build_lib)


database = os.path.join(root, "solver", "opening_database.bin")
sources = (
    ["stapelino.cpp", relative("include", "src", "solver.cpp"), relative("game", "board.cpp")]
    + sorted(relative("solver", os.path.basename(p)) for p in glob.glob(os.path.join(root, "solver", "*.cpp")))
)

setup(
    ext_modules=[
        Extension(
            "stapelino",
            sources=sources,
            include_dirs=[root, os.path.join(root, "include")] + pybind11_include,
            define_macros=[("STAPELINO_DATABASE_FILE", '"%s"' % database)],
            extra_compile_args=["-std=c++20", "-fvisibility=hidden", "-O2"],
            depends=[database],
            language="c++",
        )
    ],
    cmdclass={"build_ext": BuildWithStubs},
)
