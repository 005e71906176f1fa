#!/usr/bin/env bash
# usage: cached-compile.sh SOURCE_ROOT COMPILER ARGUMENT...
# Compiles through ccache so that checkouts in different folders share their results.
#
# A precompiled header holds absolute paths, so it is never cached or hashed itself. It gets a checksum of its
# preprocessed text instead, which ccache uses in its place for the files that include it.
set -euo pipefail
export CCACHE_BASEDIR=$1 CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1 CCACHE_DEPEND=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
shift
# ccache leaves the paths of the precompiled header absolute, so they are made relative here.
[[ " $* " == *" -emit-pch "* ]] || exec ccache "${@/#"$PWD/"/}"

"$@"
preprocess=()
while (($#)); do
    case "$1 ${2:-}" in
    "-o "*) output=$2 && shift ;;
    "-MT "* | "-MF "* | "-Xclang -emit-pch") shift ;;
    "-MD "* | "-c "*) ;;
    *) preprocess+=("$1") ;;
    esac
    shift
done
"${preprocess[@]}" -E -P -dD -w | sha256sum >"$output.sum"
