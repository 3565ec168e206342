#!/usr/bin/env bash
# Fails when a file under src/ includes a top folder above its own layer, or when the engine
# includes a Qt header. Each line: a top folder, then the folders it may include besides itself.
set -euo pipefail
cd "$1/src"

layers='
engine
core        engine
texts       core engine
settings    texts core engine
components  settings texts core engine
companions  components settings texts core engine
dialogs     components settings texts core engine
app         dialogs components settings texts core engine
cli         settings texts core engine
'

failed=0
while read -r folder allowed; do
    [ -n "$folder" ] || continue
    [ -d "$folder" ] || { echo "check-layers: no folder src/$folder" >&2; exit 1; }
    # grep answers 1 when nothing matches; anything above is an error, not "no includes".
    includes=$(grep -rnE '^\s*#\s*include\s+"[^"]+/' "$folder") || [ $? -eq 1 ] || exit 2
    while IFS=: read -r file line included; do
        [ -n "$file" ] || continue
        top=${included#*\"}
        top=${top%%/*}
        [ -d "$top" ] || continue # a header beside the file, not a top folder
        case " $folder $allowed " in
        *" $top "*) ;;
        *)
            echo "src/$file:$line: $folder may not include $top (${included#*#include })"
            failed=1
            ;;
        esac
    done <<<"$includes"
done <<<"$layers"

qt=$(grep -rnE '^\s*#\s*include\s+<Q' engine) || [ $? -eq 1 ] || exit 2
if [ -n "$qt" ]; then
    echo "$qt"
    echo "the engine includes Qt headers (above)"
    failed=1
fi

for top in */; do
    grep -qE "^${top%/}( |$)" <<<"$layers" || { echo "src/$top has no layer in $0"; failed=1; }
done
exit $failed
