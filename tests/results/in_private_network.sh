#!/bin/sh
# Runs a test inside a network namespace of its own, where only the loopback interface exists, so nothing
# the test sends can leave the machine.
#   in_private_network.sh route|noroute <command> [arguments...]
# "route" adds a multicast route on the loopback interface; "noroute" leaves multicast without a route.
# Exit code 77 (skipped) when no such namespace can be made here.
mode=$1
shift
if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1; then
    echo "SKIP: unshare (util-linux) and ip (iproute2) are needed to make a private network namespace"
    exit 77
fi
if ! reason=$(unshare --net true 2>&1); then
    echo "SKIP: cannot make a private network namespace here: $reason"
    exit 77
fi
exec unshare --net sh -c '
    mode=$1
    shift
    ip link set lo up || exit 1
    if [ "$mode" = route ]; then
        ip route add 224.0.0.0/4 dev lo || exit 1
    fi
    exec "$@"
' sh "$mode" "$@"
