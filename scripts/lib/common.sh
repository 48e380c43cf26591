# Shared by the project's scripts: messages and the Wine environment.
# shellcheck shell=bash

say() { printf '[%s] %s\n' "$(basename "$0")" "$*" >&2; }
die() { say "error: $*"; exit 1; }

# The project's own Wine prefix (build/wine unless PROJECT_WINEPREFIX names
# another), never the user's ~/.wine. Chinese locale so
# that the ANSI and OEM code pages are 936; no Mono or Gecko installers.
wine_env() {
  export WINEPREFIX="${PROJECT_WINEPREFIX:-$root/build/wine}"
  export WINEARCH=win64
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
}

# What the prefix is made with: scripts/lib/wine-prefix makes it anew when
# its stamp names another recipe.
wine_prefix_recipe="prefix recipe 6"
wine_prefix_ready() {
  [ "$(cat "${PROJECT_WINEPREFIX:-$root/build/wine}/.project-prefix.stamp" 2>/dev/null)" = "$wine_prefix_recipe" ]
}

wine_binary() {
  if [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64; else command -v wine; fi
}

# start_virtual_display: starts Xvfb on a free display number and exports
# DISPLAY; stop_virtual_display ends it. Scripts of other checkouts may
# start theirs at the same moment: a number another server took first is
# passed over for the next one.
start_virtual_display() {
  local n=90 i attempt
  for attempt in $(seq 1 10); do
    while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for i in $(seq 1 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      # The display is ours once its lock names our server.
      if [ -e "/tmp/.X11-unix/X${n}" ] && [ "$(tr -d ' \n' <"/tmp/.X${n}-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    stop_virtual_display
    n=$((n + 1))
  done
  die "Xvfb failed to start"
}

stop_virtual_display() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}

# True when everything scripts/setup prepares is present.
setup_done() {
  [ -f "$root/build/deps/windows/lib/libjpeg.a" ] &&
  [ -f "$root/build/deps/windows/lib/libgtest.a" ] &&
  [ -e "$root/build/deps/windows/boost-include/boost/regex.hpp" ] &&
  wine_prefix_ready &&
  command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
  command -v Xvfb >/dev/null &&
  command -v python3 >/dev/null &&
  locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'
}
