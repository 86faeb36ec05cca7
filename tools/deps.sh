#!/usr/bin/env bash
# Installs what the project needs and is missing: Debian packages, then the npm packages.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done <"$here/packages.txt"
# npm for the font packages: the machine's own Node.js when it has one, else Debian's.
if [[ -f "$root/package.json" ]] && ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi

if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    echo "[deps] installing: ${missing[*]}"
    $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi

if [[ -f "$root/package.json" ]]; then
    stamp="$root/node_modules/.deps-stamp"
    if [[ ! -f "$stamp" || "$root/package-lock.json" -nt "$stamp" ]]; then
        (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
        touch "$stamp"
    fi
fi
