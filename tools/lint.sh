#!/usr/bin/env bash
# The style gates: clang-format on every C++ file, qmlformat on every QML file, and qmllint on
# every QML module of the build in build/$PRESET (configured by `make lint`). Prints each file
# that fails and exits non-zero when any does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
preset=${PRESET:-debug}
qt_bin=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)
qmlformat="$qt_bin/qmlformat"
status=0

echo "== clang-format"
mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${cxx[@]}"; then
    echo "clang-format: run \`make format\` and commit the result"
    status=1
fi

echo "== qmlformat"
# qmlformat of Qt 6.4 writes "pragma ComponentBehavior: Bound" without its value; the check
# puts the value back before comparing.
while read -r qml; do
    if ! "$qmlformat" "$qml" | sed -E 's/^pragma ComponentBehavior$/pragma ComponentBehavior: Bound/' |
        diff -u --label "$qml" --label "$qml (qmlformat)" "$qml" -; then
        status=1
    fi
done < <(git ls-files '*.qml')

echo "== qmllint"
if ! cmake --build --preset "$preset" --target all_qmllint; then
    status=1
fi

if ((status)); then
    echo "lint: failed"
else
    echo "lint: clean"
fi
exit "$status"
