#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, and the
# front end's npm packages. Idempotent: packages already present are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git ca-certificates
  clang libclang-rt-14-dev libc++-dev libc++abi-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libre2-dev libspdlog-dev libfmt-dev
  libboost-dev libboost-system-dev libboost-stacktrace-dev
  libcurl4-openssl-dev
  libx11-dev libxrandr-dev libturbojpeg0-dev libjpeg62-turbo-dev
  libwebkit2gtk-4.1-dev webkit2gtk-driver
  xvfb xauth openbox x11-utils imagemagick xdotool fonts-wqy-microhei zbar-tools
  gstreamer1.0-plugins-good
  nodejs npm
  python3
  espeak-ng sox lame
  wrk valgrind
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

# node and npm may come from outside Debian on a developer machine; keep what works.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do
    case "$p" in nodejs|npm) ;; *) filtered+=("$p");; esac
  done
  missing=("${filtered[@]}")
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "install-deps: all Debian packages present"
fi

# npm packages of each Node project, reinstalled when its lock file changed.
. scripts/lib/npm.sh
for dir in web tools/gateway-sim tests/e2e; do npm_ci_if_changed "$dir"; done
