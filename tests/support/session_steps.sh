# Steps that the scripts driving a real window from outside share; sourced.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Polls a command until it succeeds, for up to the seconds given.
wait_until() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}
