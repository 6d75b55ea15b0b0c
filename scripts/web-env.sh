# Sourced by the web build's scripts: Debian's emscripten runs its JS tools with the system
# node, which does not look in Debian's module folder (where acorn is) unless told to.
acorn_dir=$(dpkg -L node-acorn 2>/dev/null | grep '/nodejs$' | head -1 || true)
export NODE_PATH=${acorn_dir:-/usr/share/nodejs}${NODE_PATH:+:$NODE_PATH}
unset acorn_dir
