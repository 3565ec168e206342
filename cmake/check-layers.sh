#!/usr/bin/env bash
# Fails when a file under src/ includes a top folder above its own layer, when a file of the engine
# includes one of the engine's folders above its own, or when the engine includes a Qt header.
# Each line of a table: a folder, then the folders beside it that it may include besides itself.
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

# The engine's concerns: the host interface at the bottom, file handling, part names, checksums,
# then what builds on them; split and join at the top.
engine_layers='
operation
io          operation
naming      io operation
integrity   naming io operation
recovery    integrity naming io operation
rejoin      integrity naming io operation
split       rejoin recovery integrity naming io operation
join        rejoin recovery integrity naming io operation
'

failed=0

# check_layers TABLE PARENT: the table's folders are under src/PARENT (empty or ending in /), and
# their includes name them as PARENT/FOLDER/….
check_layers() {
    local table=$1 parent=$2 folder allowed includes file line included top
    while read -r folder allowed; do
        [ -n "$folder" ] || continue
        [ -d "$parent$folder" ] || { echo "check-layers: no folder src/$parent$folder" >&2; exit 1; }
        # grep answers 1 when nothing matches; anything above is an error, not "no includes".
        includes=$(grep -rnE '^\s*#\s*include\s+"[^"]+/' "$parent$folder") || [ $? -eq 1 ] || exit 2
        while IFS=: read -r file line included; do
            [ -n "$file" ] || continue
            top=${included#*\"}
            [ -z "$parent" ] || [[ $top == "$parent"* ]] || continue # outside PARENT: the other table's
            top=${top#"$parent"}
            top=${top%%/*}
            [ -d "$parent$top" ] || continue # a header beside the file, not a folder of the table
            case " $folder $allowed " in
            *" $top "*) ;;
            *)
                echo "src/$file:$line: $parent$folder may not include $parent$top (${included#*#include })"
                failed=1
                ;;
            esac
        done <<<"$includes"
    done <<<"$table"

    for dir in "$parent"*/; do
        dir=${dir#"$parent"}
        grep -qE "^${dir%/}( |$)" <<<"$table" || { echo "src/$parent$dir has no layer in $0"; failed=1; }
    done
}

check_layers "$layers" ""
check_layers "$engine_layers" "engine/"

qt=$(grep -rnE '^\s*#\s*include\s+<Q' engine) || [ $? -eq 1 ] || exit 2
if [ -n "$qt" ]; then
    echo "$qt"
    echo "the engine includes Qt headers (above)"
    failed=1
fi
exit $failed
