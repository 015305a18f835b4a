# Shared by the scripts: installs the Debian packages the build needs, once, and configures a build.
# Sourced, not run.

kivane_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation
)

# What making and checking the Debian package needs besides: dpkg-shlibdeps and file (which
# CPack uses to find the programs), and the validators of the desktop files and manual pages.
kivane_package_packages=(dpkg-dev file desktop-file-utils appstream man-db)

# kivane_install_missing [more packages...]
kivane_install_missing() {
  local missing=() p
  for p in "${kivane_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# kivane_configure BUILD_DIR [cmake options...]
kivane_configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@"
}
