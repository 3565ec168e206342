# fish completion for parcelon: the same choices as the bash completion beside it.

set -l commands split cut join verify repair
set -l presets floppy35 floppy525 zip100 zip250 cd74 cd80 fat32 dvd dvd-dl bd mail 100m 10m

# A FILE or PART is offered only where an operand can stand.
complete -c parcelon -f
complete -c parcelon -n "not __fish_seen_subcommand_from $commands" -a "$commands"
complete -c parcelon -n "not __fish_seen_subcommand_from $commands" -l help
complete -c parcelon -n "not __fish_seen_subcommand_from $commands" -l version
complete -c parcelon -n "__fish_seen_subcommand_from $commands" -F

# Every command.
complete -c parcelon -n "__fish_seen_subcommand_from $commands" -s d -l directory -x -a "(__fish_complete_directories)"
complete -c parcelon -n "__fish_seen_subcommand_from $commands" -s y -l yes
complete -c parcelon -n "__fish_seen_subcommand_from $commands" -s q -l quiet
complete -c parcelon -n "__fish_seen_subcommand_from $commands" -s h -l help

complete -c parcelon -n "__fish_seen_subcommand_from split" -s s -l size -x -a "$presets"
complete -c parcelon -n "__fish_seen_subcommand_from split" -s n -l parts -x
complete -c parcelon -n "__fish_seen_subcommand_from split" -s p -l preset -x -a "0 1 2 3 4 5 6 7 8 9 10 11 12 $presets"
complete -c parcelon -n "__fish_seen_subcommand_from split" -l name -x
complete -c parcelon -n "__fish_seen_subcommand_from split" -l batch
complete -c parcelon -n "__fish_seen_subcommand_from split" -l no-batch
complete -c parcelon -n "__fish_seen_subcommand_from split" -l batch-delete-parts
complete -c parcelon -n "__fish_seen_subcommand_from split" -l batch-keep-parts
complete -c parcelon -n "__fish_seen_subcommand_from split" -l batch-delete-self
complete -c parcelon -n "__fish_seen_subcommand_from split" -l batch-keep-self
complete -c parcelon -n "__fish_seen_subcommand_from split" -l script
complete -c parcelon -n "__fish_seen_subcommand_from split" -l no-script
complete -c parcelon -n "__fish_seen_subcommand_from split" -l checksums
complete -c parcelon -n "__fish_seen_subcommand_from split" -l no-checksums
complete -c parcelon -n "__fish_seen_subcommand_from split" -l recovery -x
complete -c parcelon -n "__fish_seen_subcommand_from split" -l verify-written
complete -c parcelon -n "__fish_seen_subcommand_from split" -l lines-whole
complete -c parcelon -n "__fish_seen_subcommand_from split" -l no-lines-whole
complete -c parcelon -n "__fish_seen_subcommand_from split" -l rows -x
complete -c parcelon -n "__fish_seen_subcommand_from split" -l csv
complete -c parcelon -n "__fish_seen_subcommand_from split" -l csv-delimiter -x -a ", ; tab"

complete -c parcelon -n "__fish_seen_subcommand_from cut" -l at -x
complete -c parcelon -n "__fish_seen_subcommand_from cut" -l relative

# "-" is standard output.
complete -c parcelon -n "__fish_seen_subcommand_from join" -s o -l output -x -a "-"
complete -c parcelon -n "__fish_seen_subcommand_from join" -l order -x -a "auto listed"
complete -c parcelon -n "__fish_seen_subcommand_from join" -l delete-parts
complete -c parcelon -n "__fish_seen_subcommand_from join" -l keep-parts

complete -c parcelon -n "__fish_seen_subcommand_from split join verify repair" -l json
