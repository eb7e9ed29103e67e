#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build compiles for WebAssembly.
# apt runs with a private configuration under the build folder: its own source list, lists and
# cache, so the machine's apt setup is never touched. apt verifies the Release signature against
# Debian's archive keyring and every file against the signed index before unpacking.
# Usage: fetch-sources.sh OUT_DIR PACKAGE...
set -euo pipefail
out=$1; shift
apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$out/src"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -r "$keyring" ] || { echo "web-deps: $keyring missing (package debian-archive-keyring)" >&2; exit 1; }
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
LIST
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::Cache::Archives=$apt_dir/cache/archives"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)"
)
if [ ! -e "$apt_dir/updated" ]; then
  apt-get "${apt_opts[@]}" update -qq
  touch "$apt_dir/updated"
fi
cd "$out/src"
for pkg in "$@"; do
  if [ -e "$pkg.stamp" ]; then continue; fi
  echo "web-deps: fetching source of $pkg"
  apt-get "${apt_opts[@]}" source -qq "$pkg"
  touch "$pkg.stamp"
done
