# Sourced by the scripts that build a library from its Debian source package for another
# platform. Fetches sources with apt-get through a source list of its own kept under a
# work folder, so the machine's apt configuration is left as it is.

# debian_source_fetch WORK PACKAGE VERSION: unpacks the source package under WORK/src
# (once) and prints the folder it unpacked to.
debian_source_fetch() {
  local work=$1 package=$2 version=$3
  # The private apt tree: Debian's source archives, named as the machine names its binary
  # archives, with lists and downloads of its own.
  local apt_dir=$work/apt
  local sources=$apt_dir/sources.list.d
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$sources" "$work/src"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$sources/debian-src.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$sources/debian-src.list"
  fi
  local apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$sources"
                     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  # apt downloads as its own user where it can; into a root-owned build folder it cannot.
  [[ $(id -u) -eq 0 ]] && apt_options+=(-o "APT::Sandbox::User=root")
  if ! compgen -G "$work/src/${package}-*/" > /dev/null; then
    [[ -f $apt_dir/lists/.updated ]] || { apt-get "${apt_options[@]}" -qq update && touch "$apt_dir/lists/.updated"; }
    (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "$package=$version" > /dev/null)
  fi
  compgen -G "$work/src/${package}-*/" | head -n1
}
