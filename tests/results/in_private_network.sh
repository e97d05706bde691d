#!/bin/sh
# Runs a test inside a network namespace of its own, where only the loopback interface exists, so nothing
# the test sends can leave the machine.
#   in_private_network.sh route|noroute <command> [arguments...]
# "route" adds a multicast route on the loopback interface; "noroute" leaves multicast without a route.
# Root makes the namespace itself; any other user makes it inside a user namespace of its own, where it is
# root over that network and nothing else. Exit code 77 (skipped) when neither can be made here.
mode=$1
shift
if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1; then
    echo "SKIP: unshare (util-linux) and ip (iproute2) are needed to make a private network namespace"
    exit 77
fi
namespace="--net"
if ! as_root=$(unshare $namespace true 2>&1); then
    namespace="--map-root-user --net"
    if ! as_user=$(unshare $namespace true 2>&1); then
        echo "SKIP: cannot make a private network namespace here: $as_root; nor in a user namespace: $as_user"
        exit 77
    fi
fi
exec unshare $namespace sh -c '
    mode=$1
    shift
    ip link set lo up || exit 1
    if [ "$mode" = route ]; then
        ip route add 224.0.0.0/4 dev lo || exit 1
    fi
    exec "$@"
' sh "$mode" "$@"
