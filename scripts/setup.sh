#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again:
# packages that are already installed are skipped.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config ccache
  # the sanitizer build is made with Clang, so CI sees two compilers
  clang libclang-rt-14-dev
  # llvm-symbolizer: the sanitizers name a report's frames with it, and the leak checker needs
  # the names to match its suppressions
  llvm
  # lld links the test programs several times faster than the default linker
  lld
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries behind the platform stand-ins
  libicu-dev uuid-dev zlib1g-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libfreetype-dev
  # every face the tests draw with: DejaVu Sans, Serif and Mono in all four styles
  fonts-dejavu-core fonts-dejavu-extra
  libpng-dev libjpeg-dev libgdk-pixbuf-2.0-dev libxml2-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libsqlite3-dev libqpdf-dev libpoppler-glib-dev nettle-dev media-types tzdata libsimdjson-dev
  # the web view's engine, and the display the browser tests start for it
  libwebkit2gtk-4.1-dev xvfb xauth
  # independent judges used by the oracle tests
  python3 nettle-bin librsvg2-bin libxml2-utils imagemagick pngcheck qpdf poppler-utils fontconfig xdg-user-dirs sqlite3
  # reads of the system's image decoders, which the sanitizer build cannot see
  valgrind
  # the Windows programs: cross-built with mingw-w64 and run under wine, 64-bit and 32-bit
  # (the wine command comes with the package wine; wine32 is of the i386 architecture)
  g++-mingw-w64 wine wine64 wine32:i386
  # the desktop's mail handoff (xdg-email) that the e-mail sender's tests run through
  xdg-utils
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# wine32 comes from the i386 architecture; once it is added, the update below lists its
# packages.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  # env passes DEBIAN_FRONTEND through sudo, which would drop it from the environment.
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
