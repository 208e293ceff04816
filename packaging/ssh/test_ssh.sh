#!/usr/bin/env bash
# Serves the game over SSH as this folder's kit has OpenSSH's own server
# serve it, on 127.0.0.1 with a host key, a configuration and an account of
# the test's own, and tries it as a player and as strangers would: whole
# games and Ctrl+C through `ssh -tt`, byte for byte as on a local terminal
# (the end-to-end program's pseudo-terminal tests, with ssh as the
# launcher); a command on the line, forwarding of every kind, the agent,
# X11, the client's environment, sftp and scp, a connection with no
# session; a client that vanishes mid-game (killed, stopped, or its link
# cut, from a network namespace of its own), and one that never says a
# word; a flood of connections from one address (flood.py). The account,
# the servers and the namespace are taken away afterwards, also when a
# check fails.
#
# Then 200 players at once, each playing a whole game (load.py); then two
# servers behind HAProxy, one of them killed under load (two_hosts.py).
#
# Usage: test_ssh.sh GAME E2E_TESTS [--largest]. With --largest, the players
# at once are as many as this machine serves with every first question
# within a second. Needs root (sshd logs the account in; the cut link is a
# network namespace), openssh-server, openssh-client, iproute2, haproxy
# and python3-asyncssh.
set -euo pipefail
kit=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
e2e_tests=$(realpath "$2")
largest=
[ "${3:-}" != --largest ] || largest=--largest
sshd=/usr/sbin/sshd
fail() {
  echo "SSH door check failed: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root: sshd logs the account in"
[ -x "$sshd" ] || fail "no $sshd (Debian: apt-get install openssh-server)"
command -v haproxy >/dev/null || fail "no haproxy (Debian: apt-get install haproxy)"
command -v ip >/dev/null || fail "no ip (Debian: apt-get install iproute2)"

work=$(mktemp -d)
chmod 755 "$work"
user=tormal-test-$$
server=
# A client's link of its own, to be cut: a network namespace, and a veth
# pair from the host's side, $link_server, to the client's, $link_client.
link_ns=tormal-link-$$
link_net=10.250.$(($$ % 250))
link_server=$link_net.1
link_client=$link_net.2
second=
balancer=
cleanup() {
  [ -z "$balancer" ] || kill "$balancer" 2>/dev/null || true
  [ -z "$second" ] || kill "$second" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  ip netns pids "$link_ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
  ip netns delete "$link_ns" 2>/dev/null || true
  pkill -f "^ssh-agent ssh .* $user@127.0.0.1$" 2>/dev/null || true
  pkill -KILL -u "$user" 2>/dev/null || true
  userdel "$user" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# What is waited for, each by the event itself (processes.py).
watch() { python3 "$kit/processes.py" "$@"; }

# The account, as account.sh makes it, under the test's own name, with the
# game copied where it can reach it.
install -m 755 "$game" "$work/tormal"
sh "$kit/account.sh" "$work/tormal" "$user"
[ "$(getent passwd "$user" | cut -d: -f6,7)" = "/:$work/tormal" ] ||
  fail "the account is $(getent passwd "$user")"
# Run again, it passes and changes nothing.
before=$(getent passwd "$user"; getent shadow "$user")
sh "$kit/account.sh" "$work/tormal" "$user" >/dev/null ||
  fail "account.sh failed the second time"
[ "$(getent passwd "$user"; getent shadow "$user")" = "$before" ] ||
  fail "account.sh run again changed the account"

ip netns add "$link_ns"
ip link add "tms$$" type veth peer name "tmc$$" netns "$link_ns"
ip addr add "$link_server/30" dev "tms$$"
ip link set "tms$$" up
ip netns exec "$link_ns" ip addr add "$link_client/30" dev "tmc$$"
ip netns exec "$link_ns" ip link set "tmc$$" up
ip netns exec "$link_ns" ip link set lo up

# The kit's server on a free port of 127.0.0.1, with the test's host key,
# PID file and account, and a short login grace, so that the silent
# client's wait is short.
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
sed -e "s|^Port .*|Port $port|" \
  -e "s|^# ListenAddress .*|ListenAddress 127.0.0.1|" \
  -e "s|^HostKey .*|HostKey $work/host_key|" \
  -e "s|^PidFile .*|PidFile $work/sshd.pid|" \
  -e "s|^AllowUsers tormal$|AllowUsers $user|" \
  -e "s|^Match User tormal$|Match User $user|" \
  -e "s|^  ForceCommand .*|  ForceCommand $work/tormal|" \
  -e "s|^LoginGraceTime .*|LoginGraceTime 3|" \
  -e "s|^UnusedConnectionTimeout .*|UnusedConnectionTimeout 3|" \
  "$kit/sshd_config" >"$work/sshd_config"
# Clients from 127.0.0.2 and from the link are probed at the shortest
# intervals, so that a stopped or cut off one is found soon.
# It listens on the link's address too, before any Match.
sed -i "s|^ListenAddress 127.0.0.1$|&\nListenAddress $link_server|" "$work/sshd_config"
printf 'Match Address 127.0.0.2,%s\n  ClientAliveInterval 1\n  ClientAliveCountMax 1\n' \
  "$link_client" >>"$work/sshd_config"
if ! grep -q "^Port $port$" "$work/sshd_config" ||
  ! grep -q "^UnusedConnectionTimeout 3$" "$work/sshd_config" ||
  ! grep -q "^  ForceCommand $work/tormal$" "$work/sshd_config"; then
  fail "the kit's configuration has changed its shape"
fi
mkdir -p /run/sshd
"$sshd" -t -f "$work/sshd_config"
server=$(watch serve "$work/sshd_config" "$work/sshd.log" 30) ||
  fail "sshd did not start: $(cat "$work/sshd.log")"

client_options=(-F none -p "$port" -o BatchMode=yes -o LogLevel=QUIET
  -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null
  -o GlobalKnownHostsFile=/dev/null)
# shellcheck disable=SC2029 # what a stranger types is sent as it stands
to_game() { ssh "${client_options[@]}" "$@"; }
# What runs for the account: the names of its processes and of sshd's for
# its connections, and the game's process.
running() { watch running "$user" | cut -d' ' -f1 | tr '\n' ' '; }
game() { watch running "$user" | sed -n 's/^tormal //p'; }

# A player in a terminal: whole games, the answers refused, another game
# declined, Ctrl+C at every kind of question, each the same bytes as on a
# local terminal, and ssh's status the game's.
cat >"$work/launcher" <<EOF
#!/bin/sh
exec ssh ${client_options[*]} -tt $user@127.0.0.1
EOF
chmod 755 "$work/launcher"
TORMAL_TEST_LAUNCHER=$work/launcher TORMAL_TEST_PROGRAM=tormal \
  "$e2e_tests" --gtest_brief=1 \
  --gtest_filter='PseudoTerminalTest.*-*CtrlSHoldsTheTerminal'
echo "a player plays through ssh -tt as on a local terminal"

# Another account of the machine is not let in, with or without a password.
if to_game -T root@127.0.0.1 true </dev/null >/dev/null 2>&1; then
  fail "root logged in"
fi

# A command on the line plays the game all the same, as it plays on a
# pipe: its opening, then the end of the input; the same bytes but for the
# piles dealt.
piles_unsaid() { sed 's/[0-9][0-9]*/N/g' "$1"; }
"$work/tormal" </dev/null >"$work/local"
to_game -T "$user@127.0.0.1" sh -c id </dev/null >"$work/remote" ||
  fail "ssh ... sh -c id ended with $?"
cmp -s <(piles_unsaid "$work/local") <(piles_unsaid "$work/remote") ||
  fail "a command on the line gave: $(head -c 200 "$work/remote")"
echo "a command on the line plays the game"

# Forwarding of every kind is refused: a port asked for on the server (-R),
# and a connection from it (-L, -D and -W all ask for one); sftp has no
# subsystem, and scp, by sftp or by its old protocol, copies nothing.
refused() {
  local what=$1
  shift
  local status=0
  timeout 60 "$@" </dev/null >/dev/null 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "$what was allowed"
  [ "$status" -ne 124 ] || fail "$what was neither refused nor allowed"
}
# A port on the server: with -f, the client waits for it before going to
# the background, and fails if it is refused.
refused "-R" ssh "${client_options[@]}" -f -N -o ExitOnForwardFailure=yes \
  -R "127.0.0.1:0:127.0.0.1:$port" "$user@127.0.0.1"
# A connection from the server, to the server itself: had it been opened,
# its greeting would have come back.
if timeout 60 ssh "${client_options[@]}" -W "127.0.0.1:$port" \
  "$user@127.0.0.1" </dev/null 2>/dev/null | grep -q '^SSH-2.0'; then
  fail "-W was allowed"
fi
# The same through a port the client listens on (-L), and through the
# client as a SOCKS proxy (-D): what comes back from the server itself, if
# anything, through a client gone to the background once it listens.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
through() {
  python3 - "$@" <<'EOF'
import socket, struct, sys
kind, local, target = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
connection = socket.create_connection(("127.0.0.1", local), 30)
connection.settimeout(30)
if kind == "-D":  # SOCKS 5, no authentication, to 127.0.0.1:target
    connection.sendall(b"\x05\x01\x00")
    connection.recv(2)
    connection.sendall(b"\x05\x01\x00\x01\x7f\x00\x00\x01" +
                       struct.pack(">H", target))
    reply = connection.recv(10)
    if len(reply) < 2 or reply[1] != 0:
        sys.exit(0)  # the proxy says the connection failed
try:
    greeting = connection.recv(64)
except ConnectionResetError:
    greeting = b""
print(greeting.decode(errors="replace"))
EOF
}
for kind in -L -D; do
  local_port=$(free_port)
  case $kind in
    -L) forward=(-L "127.0.0.1:$local_port:127.0.0.1:$port") ;;
    -D) forward=(-D "127.0.0.1:$local_port") ;;
  esac
  ssh "${client_options[@]}" -f -N -o ExitOnForwardFailure=yes "${forward[@]}" \
    "$user@127.0.0.1"
  came=$(through "$kind" "$local_port" "$port")
  pkill -f -- "-N -o ExitOnForwardFailure=yes $kind 127.0.0.1:$local_port" || true
  [[ $came != SSH-2.0* ]] || fail "$kind was allowed"
done
refused "sftp" sftp -b - "${client_options[@]/#-p/-P}" "$user@127.0.0.1"
for protocol in -s -O; do
  refused "scp $protocol" scp "$protocol" "${client_options[@]/#-p/-P}" \
    "$user@127.0.0.1:/etc/hostname" "$work/copied"
done
[ ! -e "$work/copied" ] || fail "scp copied a file"
echo "forwarding (-R, -W, -L, -D), sftp and scp are refused"

# A session that asks for the agent, X11 and an environment variable of
# its own: the game runs with none of them, alone but for sshd's own
# process for the session.
# The client runs beside an agent of its own, which ends with it. The
# sessions before it are gone first; the game has begun once the client
# shows its first question.
watch gone "$user" 30 >/dev/null || fail "the sessions before outlived their clients"
mkfifo "$work/keys" "$work/session"
exec 3<>"$work/keys"
LC_TORMAL_TEST=1 DISPLAY=:99 ssh-agent ssh "${client_options[@]}" -tt -A -X \
  -o SendEnv=LC_TORMAL_TEST "$user@127.0.0.1" <&3 >"$work/session" 2>&1 &
client=$!
disown "$client" # its end, by the test's hand, is no news
watch says "$work/session" "$(python3 "$kit/../../tests/words.py" HOW_MANY_PILES)" 30 ||
  fail "no game began"
environment=$(tr '\0' '\n' <"/proc/$(game)/environ")
for name in SSH_AUTH_SOCK DISPLAY LC_TORMAL_TEST; do
  if grep -q "^$name=" <<<"$environment"; then fail "the game has $name"; fi
done
# sshd's two for the connection (its monitor, and the account's own), and
# the game.
[ "$(running)" = "sshd sshd tormal " ] || fail "the account runs $(running)"
echo "no agent, X11 or environment reaches the game, and nothing beside it"

# The client vanishes mid-game: the game and sshd's process go with it.
kill -KILL "$client"
took=$(watch gone "$user" 30) || fail "the game outlived its client"
[ "$took" -lt 2000 ] || fail "the game outlived its client by $took ms"
echo "a vanished client's game ended within $took ms"
exec 3>&-

# A connection with no session (-N) runs nothing, and is dropped once it
# has held none for the unused connections' time (3 s here).
to_game -N -f "$user@127.0.0.1"
[ -z "$(game)" ] || fail "-N started a game"
[ -n "$(running)" ] || fail "the -N connection holds nothing of the account's"
held=$(watch gone "$user" 30) || fail "a connection with no session was held 30 s"
[ "$held" -gt 1000 ] || fail "a connection with no session was dropped after $held ms"
echo "a connection with no session was dropped after $held ms"

# A client that stops answering (stopped, or its network gone) keeps its
# game only until the server's probes go unanswered: this sshd probes every
# second interval, so 2 x ClientAliveInterval x (ClientAliveCountMax + 1) at
# most, 4 s for 127.0.0.2 here.
mkfifo "$work/keys2" "$work/stopped"
exec 4<>"$work/keys2"
ssh "${client_options[@]}" -b 127.0.0.2 -tt "$user@127.0.0.1" <&4 \
  >"$work/stopped" 2>&1 &
stopped=$!
disown "$stopped"
watch says "$work/stopped" "$(python3 "$kit/../../tests/words.py" HOW_MANY_PILES)" 30 ||
  fail "no game began for the client to be stopped"
kill -STOP "$stopped"
took=$(watch gone "$user" 60) || fail "the game outlived its stopped client by a minute"
kill -KILL "$stopped"
exec 4>&-
if [ "$took" -lt 1000 ] || [ "$took" -gt 8000 ]; then
  fail "a stopped client's game ended after $took ms, not within its 4 s"
fi
echo "a stopped client's game ended after $took ms (at most 4 s by its probes)"

# So is one whose link goes down mid-game: nothing it sends or answers
# arrives any more.
mkfifo "$work/keys3" "$work/cut"
exec 5<>"$work/keys3"
ip netns exec "$link_ns" ssh "${client_options[@]}" -tt "$user@$link_server" <&5 \
  >"$work/cut" 2>&1 &
cut_client=$!
disown "$cut_client"
watch says "$work/cut" "$(python3 "$kit/../../tests/words.py" HOW_MANY_PILES)" 30 ||
  fail "no game began for the client to be cut off"
ip link set "tms$$" down
took=$(watch gone "$user" 60) || fail "the game outlived its cut off client by a minute"
kill -KILL "$cut_client" 2>/dev/null || true
exec 5>&-
if [ "$took" -lt 1000 ] || [ "$took" -gt 8000 ]; then
  fail "a cut off client's game ended after $took ms, not within its 4 s"
fi
echo "a cut off client's game ended after $took ms (at most 4 s by its probes)"

# A client that connects and never says a word is dropped once the login
# grace is over (3 s here).
python3 - "$port" <<'EOF'
import socket, sys, time
connection = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
connection.settimeout(30)
started = time.monotonic()
while connection.recv(4096):
    pass
held = time.monotonic() - started
if not 2.5 < held < 10:
    sys.exit(f"a silent client was held {held:.1f} s")
print(f"a silent client was dropped after {held:.1f} s")
EOF
# A stranger floods the door from one address, 300 silent connections,
# each opened again as soon as it is dropped: a player from another
# address still has 95% of its tries in, each within a second.
/usr/bin/python3 "$kit/flood.py" "$port" "$user" 127.0.0.3 127.0.0.4 20 ||
  fail "a flood from one address kept a player out"
watch gone "$user" 30 >/dev/null || fail "the player's games outlived the flood"
# Many players at once, each playing a whole game byte for byte; with
# --largest, as many as this machine serves with every first question
# within a second.
# Debian's asyncssh is for Debian's own Python.
/usr/bin/python3 "$kit/load.py" "$port" "$user" "$server" ${largest:-200}

# Two servers behind one balancer, as the operator's page sets them up: a
# second sshd with the same host key on a port of its own, and HAProxy in
# mode tcp in front of both. Players are spread over both; the first then
# dies, and new players reach the second within the balancer's checks,
# while the second's games go on.
watch gone "$user" 30 >/dev/null || fail "the players' games outlived them"
second_port=$(free_port)
balancer_port=$(free_port)
sed -e "s|^Port .*|Port $second_port|" -e "s|^PidFile .*|PidFile $work/sshd2.pid|" \
  "$work/sshd_config" >"$work/sshd2_config"
second=$(watch serve "$work/sshd2_config" "$work/sshd2.log" 30) ||
  fail "the second sshd did not start: $(cat "$work/sshd2.log")"
# All the check's players come from one address: the cap on one address is
# raised above them.
sed -e "s|@PORT@|127.0.0.1:$balancer_port|" -e "s|sc0_conn_cur gt 30 |sc0_conn_cur gt 100 |" \
  -e "s|@FIRST@|127.0.0.1:$port|" -e "s|@SECOND@|127.0.0.1:$second_port|" \
  "$kit/haproxy.cfg" >"$work/haproxy.cfg"
haproxy -c -q -f "$work/haproxy.cfg" || fail "haproxy.cfg is not sound"
haproxy -f "$work/haproxy.cfg" -db >"$work/haproxy.log" 2>&1 &
balancer=$!
/usr/bin/python3 "$kit/two_hosts.py" "$balancer_port" "$user" \
  "$server" "$second" 40 10 3 ||
  fail "two servers behind a balancer did not hold: $(tail -5 "$work/haproxy.log")"
echo "the SSH door passed"
