# Sourced by ./test and ./run: the shared compiler cache and the pinned locale.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$top"            # relative paths: a clone in another folder hits the cache
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_COMPILERCHECK=content
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export LC_ALL=C.UTF-8
jobs=$(nproc 2>/dev/null || echo 2)
