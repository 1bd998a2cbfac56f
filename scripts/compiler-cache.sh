# shellcheck shell=bash
# Sourced by the scripts that configure a build: the cmake options that put ccache (which setup.sh installs)
# in front of the compilers, so that what was built before on this machine is taken from its cache.
# shellcheck disable=SC2034 # used by the scripts that source this one
compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
