#!/usr/bin/env bash
# Installs the Debian packages that the WebAssembly build and its browser test need.
exec "$(dirname "$0")/deps.sh" web
