# bash completion for z83ctl: its commands, their keywords and options, files where a command takes one.
_z83ctl() {
    local cur prev words cword
    _init_completion || return

    local commands="status dump set preset save-preset reset import export fit library backup restore audio-devices measure correct"
    local options="--port --simulator --direct --verbose --help --version"
    local command="" i skip=0
    for ((i = 1; i < cword; i++)); do
        if ((skip)); then
            skip=0
            continue
        fi
        case "${words[i]}" in
            --port) skip=1 ;;
            -*) ;;
            *) command="${words[i]}"; break ;;
        esac
    done

    case "$prev" in
        --port) COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}")); return ;;
        --library) _filedir -d; return ;;
    esac

    case "$command" in
        "") COMPREPLY=($(compgen -W "$commands $options" -- "$cur")) ;;
        dump) COMPREPLY=($(compgen -W "--json" -- "$cur")) ;;
        set)
            if [ "$prev" = set ]; then
                COMPREPLY=($(compgen -W "band volume bypass drcdre compressor limiter" -- "$cur"))
            elif [ "$prev" = bypass ]; then
                COMPREPLY=($(compgen -W "on off" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "type=peak type=lowshelf type=highshelf freq= gain= q=" -- "$cur"))
                compopt -o nospace
            fi
            ;;
        import | export) _filedir '@(xml|txt)' ;;
        backup) _filedir xml ;;
        restore) COMPREPLY=($(compgen -W "--presets --yes" -- "$cur"))
                 [[ "$cur" == -* ]] || _filedir xml ;;
        fit) COMPREPLY=($(compgen -W "--apply --bands --column --measurement --as-target --target --bass --tilt --max-boost --cut-only --range --smoothing" -- "$cur"))
             [[ "$cur" == -* ]] || _filedir '@(txt|csv)' ;;
        measure)
            case "$prev" in
                --channel) COMPREPLY=($(compgen -W "left right both" -- "$cur")) ;;
                --length) COMPREPLY=($(compgen -W "quick standard long" -- "$cur")) ;;
                --smoothing) COMPREPLY=($(compgen -W "none 1/1 1/2 1/3 1/6 1/12 1/24 1/48 variable psychoacoustic" -- "$cur")) ;;
                --out | --calibration) _filedir '@(txt|csv|cal|frd)' ;;
                --ir) _filedir wav ;;
                --output | --input | --level | --repeat) ;;
                *) COMPREPLY=($(compgen -W "--out --output --input --channel --length --level --repeat --calibration --smoothing --ir" -- "$cur")) ;;
            esac
            ;;
        correct)
            case "$prev" in
                --range) COMPREPLY=($(compgen -W "speakers headphones" -- "$cur")) ;;
                --channel) COMPREPLY=($(compgen -W "left right both" -- "$cur")) ;;
                --length) COMPREPLY=($(compgen -W "quick standard long" -- "$cur")) ;;
                --smoothing) COMPREPLY=($(compgen -W "none 1/1 1/2 1/3 1/6 1/12 1/24 1/48 variable psychoacoustic" -- "$cur")) ;;
                --target | --calibration) _filedir '@(txt|csv|cal|frd)' ;;
                --output | --input | --max-boost | --bass | --tilt | --level | --repeat) ;;
                *) COMPREPLY=($(compgen -W "--output --input --range --target --max-boost --cut-only --bass --tilt --smoothing --verify --improve --length --repeat --level --channel --calibration" -- "$cur")) ;;
            esac
            ;;
        library)
            if [ "$prev" = library ]; then
                COMPREPLY=($(compgen -W "search" -- "$cur"))
            elif [[ "$cur" == -* ]]; then
                COMPREPLY=($(compgen -W "--library --limit" -- "$cur"))
            fi
            ;;
    esac
}
complete -F _z83ctl z83ctl
