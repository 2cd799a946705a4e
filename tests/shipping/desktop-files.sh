#!/bin/sh
# The desktop entry and the metainfo pass the freedesktop checkers (skipped, 77, where they are not
# installed).  desktop-files.sh DESKTOP_FILE METAINFO_FILE
set -eu
command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || exit 77
desktop-file-validate "$1"
appstreamcli validate --no-net --explain "$2"
